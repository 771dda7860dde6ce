#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

    /// The straight blend from `from` (t = 0) to `to` (t = 1); t is clamped to 0..1.
    static constexpr Color Lerp(Color from, Color to, float t) {
        const float k = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const auto mix = [k](std::uint8_t start, std::uint8_t end) {
            return static_cast<std::uint8_t>(
                static_cast<float>(start) + (static_cast<float>(end) - static_cast<float>(start)) * k + 0.5f);
        };
        return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
    }

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    /// "#rrggbb" (opaque) or "#rrggbbaa", digits in either case; nothing for any other text.
    static std::optional<Color> FromHex(std::string_view text);
};

}  // namespace engine
