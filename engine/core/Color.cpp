/*
 * Parses colour text strictly: one bad digit refuses the whole string.
 */
#include "engine/core/Color.h"

#include "engine/core/Hex.h"

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255 because "#rrggbb" ends the loop after three channels, which leaves the
    // colour opaque.
    std::uint8_t channels[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const int high = Hex::Digit(text[1 + 2 * i]);
        const int low = Hex::Digit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
