#pragma once

#include <cstdint>

namespace engine {

/// An 8-bit RGBA colour, straight (not premultiplied) alpha.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color&) const = default;

    /// Channel by channel product, as a tint applies to a colour.
    constexpr Color Tinted(Color tint) const {
        const auto mix = [](std::uint8_t channel, std::uint8_t factor) {
            return static_cast<std::uint8_t>((static_cast<unsigned>(channel) * factor + 127u) / 255u);
        };
        return {mix(r, tint.r), mix(g, tint.g), mix(b, tint.b), mix(a, tint.a)};
    }

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
};

}  // namespace engine
