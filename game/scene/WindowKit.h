#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Image.h"
#include "game/scene/InterfaceLayout.h"
#include "game/scene/InterfaceLook.h"

#include <string>

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace game {

/// The pieces every pop-up window is made of, in the shared look of the panels: a centred panel with
/// its title and shade, buttons with a label and the tap sound, texts.
class WindowKit {
public:
    /// Pop-ups draw above the play screen's interface.
    static constexpr int kWindowLayer = engine::Image::kInterfaceLayer + 100;

    /// The panels' look as these builders use it, taken from the interface's shared look.
    struct PanelStyle {
        std::string panelImage;
        engine::Color shade;
        engine::Color titleColor;
        engine::Color textColor;
        float fontSize = 64.0f;
        engine::Vec2 buttonSize;
        engine::Color labelColor;
        std::string greenButton;
        std::string yellowButton;
        std::string blueButton;
    };

    WindowKit(engine::Scene& scene, const InterfaceLook& look);

    /// A centred panel window: the window object with a shade over the whole screen and the content
    /// (the window's `windowObject`), which holds the panel picture with its title. The shade stays
    /// outside the content, so that it covers the screen while the content scales.
    struct Panel {
        engine::GameObject* shade = nullptr;
        engine::GameObject* content = nullptr;
        engine::GameObject* panel = nullptr;
    };
    Panel BuildPanel(const std::string& name, const InterfaceLayout::PanelLook& look) const;
    /// A button with a picture, an optional localized label and the tap sound on every click; null
    /// `parent` puts it on the screen itself.
    engine::GameObject& BuildButton(const std::string& name, engine::GameObject* parent,
                                    const InterfaceLayout::Placement& placement, const std::string& image,
                                    const std::string& labelKey) const;
    engine::GameObject& BuildButton(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                                    engine::Vec2 size, const std::string& image,
                                    const std::string& labelKey) const {
        return BuildButton(name, &parent, {anchor, {}, size}, image, labelKey);
    }
    /// A picture that lets taps through to what is beneath it.
    engine::GameObject& BuildPicture(const std::string& name, engine::GameObject& parent,
                                     const InterfaceLayout::Placement& placement,
                                     const std::string& image) const;
    /// A bold text in the panels' colour, localized by `key` when one is given.
    engine::Text& BuildText(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                            engine::Vec2 size, float fontSize, const std::string& key = {}) const;

    /// Puts the window component on the window object of a complete panel, and lifts the whole window
    /// above the play screen's interface.
    template <typename Window>
    static Window& AddWindow(const Panel& built, const char* id);
    /// One layer for every kind of element of a window: inside it the hierarchy orders them, so that
    /// a window's texts and pictures never rise above a window opened over it.
    static void SetLayer(engine::GameObject& object, int layer);

    const PanelStyle& Look() const { return m_look; }
    engine::Scene& Scene() const { return m_scene; }

private:
    engine::Scene& m_scene;
    PanelStyle m_look;
};

}  // namespace game

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

template <typename Window>
Window& WindowKit::AddWindow(const Panel& built, const char* id) {
    engine::GameObject& object = built.content->GetTransform().Parent()->GetGameObject();
    auto& window = object.Add<Window>();
    window.id = id;
    window.windowObject = built.content;
    window.inputBlocker = built.shade;
    SetLayer(object, kWindowLayer);
    return window;
}

}  // namespace game
