/*
 * Converts between hexadecimal characters and values.
 */
#include "engine/core/Hex.h"

namespace engine {

int Hex::Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Hex::Byte(std::uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // High half first: 165 gives 10 and 5, so "A5".
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

}  // namespace engine
