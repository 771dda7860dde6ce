#pragma once

namespace game {

/// Decimal rounding with halves to even, as the game's rules use it everywhere.
class Rounding {
public:
    /// `value` rounded to `places` decimal places (0..9).
    static double ToPlaces(double value, int places);
    /// The nearest whole number, halves to even (3.5 gives 4, 2.5 gives 2).
    static int ToInt(double value);
};

}  // namespace game
