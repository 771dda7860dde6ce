#pragma once

#include <string>
#include <string_view>

namespace game {

/// Filling the placeholders ("{0}") of localized texts.
class TextFormat {
public:
    /// `text` with every `from` replaced by `to`, left to right; replaced text is not searched again.
    static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
};

}  // namespace game
