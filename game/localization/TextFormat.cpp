/*
 * Substitutes literal text in a single forward pass.
 */
#include "game/localization/TextFormat.h"

namespace game {

std::string TextFormat::ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` matches at every position, so the loop would never end.
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace game
