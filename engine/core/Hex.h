#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Hexadecimal digits, as colours, byte dumps and log lines write them.
struct Hex {
    /// The value of one digit, either case; -1 for anything else.
    static int Digit(char c);
    /// Two upper-case digits.
    static std::string Byte(std::uint8_t value);
};

}  // namespace engine
