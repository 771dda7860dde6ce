#pragma once

#include "engine/core/Vec2.h"
#include "game/scene/InterfaceLayout.h"
#include "game/scene/WindowKit.h"

#include <string>

namespace engine {
class Button;
}

namespace game {

/// Builds a notice window: a panel with a title, a message and one button that closes it. The
/// notices that have no more than that (the bonus notice, the video prize, no video to show) each
/// have their own layout file, data/ui/<Window>.json, read by this one builder.
class NoticeWindowBuilder {
public:
    struct Layout {
        InterfaceLayout::PanelLook panel{{860.0f, 620.0f}, 0.2f, {}};
        InterfaceLayout::Placement message{{0.5f, 0.5f}, {}, {740.0f, 220.0f}};
        float messageFontScale = 0.6f;
        std::string messageKey;
        InterfaceLayout::Placement button{{0.5f, 0.8f}, {}, {300.0f, 110.0f}};
        std::string buttonKey = "game_ok";

        static Layout Read(InterfaceLayout& file);
    };

    explicit NoticeWindowBuilder(const WindowKit& kit) : m_kit(kit) {}

    struct Built {
        WindowKit::Panel panel;
        engine::Button* button = nullptr;
    };
    /// The panel of data/ui/`file`.json with its button named `buttonName`; the caller puts the
    /// window on it and binds the button.
    Built Build(const std::string& file, const std::string& buttonName) const;

private:
    const WindowKit& m_kit;
};

}  // namespace game
