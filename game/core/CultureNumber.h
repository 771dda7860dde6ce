#pragma once

#include <string>

namespace game {

/// Numbers in the general format of the device culture: no digit grouping, the culture's decimal
/// separator, plain notation while it fits and an exponent ("1E+07", "1E-05") beyond.
class CultureNumber {
public:
    /// A float as the culture writes it by default: the shortest text that reads back as the same
    /// float, in plain notation up to seven integer digits (more when its shortest form has more).
    static std::string Float(float value, char decimalSeparator);
    /// A double with up to 15 significant digits, plain up to 15 integer digits.
    static std::string Double(double value, char decimalSeparator);
};

}  // namespace game
