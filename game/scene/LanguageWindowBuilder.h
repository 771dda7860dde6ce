#pragma once

#include "engine/core/Vec2.h"
#include "game/scene/InterfaceLayout.h"

#include <string>
#include <vector>

namespace game {

class WindowKit;
class WindowLanguage;

/// Builds the language window ("Language"): one item per language, each labelled with the
/// language's own name, the current one marked. Its layout is data/ui/WindowLanguage.json.
class LanguageWindowBuilder {
public:
    static constexpr const char* kLayoutFile = "WindowLanguage";

    struct Entry {
        std::string language;  ///< the table name, as LocalizationManager knows it
        std::string label;     ///< the language's name in itself
    };
    struct Layout {
        InterfaceLayout::PanelLook panel{{700.0f, 1180.0f}, 0.09f, "game_language"};
        float firstRow = 0.24f;
        float rowStep = 0.145f;
        engine::Vec2 itemSize{560.0f, 130.0f};
        float fontScale = 0.85f;
        /// The check mark, placed in the item.
        InterfaceLayout::Placement mark{{0.88f, 0.5f}, {}, {80.0f, 80.0f}};
        std::string markImage = "art/ui/icon_check.svg";
        std::string selectedImage = "art/ui/button_green.svg";
        std::string otherImage = "art/ui/button_blue.svg";
        std::vector<Entry> entries{{"English", "English"},
                                   {"Russian", "Русский"},
                                   {"French", "Français"},
                                   {"German", "Deutsch"},
                                   {"Spanish", "Español"}};

        static Layout Read(InterfaceLayout& file);
    };

    explicit LanguageWindowBuilder(const WindowKit& kit) : m_kit(kit) {}

    WindowLanguage& Build();

private:
    const WindowKit& m_kit;
};

}  // namespace game
