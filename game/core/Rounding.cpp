/*
 * Rounds by way of `nearbyint`, so both functions follow the current rounding mode.
 */
#include "game/core/Rounding.h"

#include <cmath>
#include <limits>

namespace game {

double Rounding::ToPlaces(double value, int places) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double scale = kPowers[places < 0 ? 0 : (places > 9 ? 9 : places)];
    // nearbyint rounds halves to even under the default rounding mode.
    return std::nearbyint(value * scale) / scale;
}

int Rounding::ToInt(double value) {
    const double rounded = std::nearbyint(value);
    // The negated comparison also catches NaN, which gives the smallest int; converting a double
    // outside the int range would be undefined.
    if (!(rounded > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(rounded < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

}  // namespace game
