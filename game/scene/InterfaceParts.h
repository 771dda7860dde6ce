#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/scene/InterfaceLayout.h"
#include "game/scene/InterfaceLook.h"
#include "game/scene/SceneWiring.h"
#include "game/scene/WindowKit.h"

#include <string>

namespace engine {
class ClipPlayer;
class Resources;
class Scene;
class Text;
}  // namespace engine

namespace game {

/// Makes the interface's elements in a scene from their looks, and opens the pop-up windows: the one
/// place that knows how a text, a button, a tutorial tip or a panel window is put together.
class InterfaceParts {
public:
    /// `resources` holds the windows' layout files.
    InterfaceParts(engine::Scene& scene, const engine::Resources& resources, const InterfaceLook& look,
                   SceneWiring& wiring)
        : m_scene(scene), m_resources(resources), m_look(look), m_wiring(wiring), m_kit(scene, look) {}

    /// An object with its rectangle placed.
    engine::GameObject& Object(const std::string& name, engine::GameObject* parent,
                               const InterfaceLook::Element& look);
    engine::Image& Picture(const std::string& name, engine::GameObject* parent,
                           const InterfaceLook::Element& look) {
        return Picture(m_scene, name, parent, look);
    }
    /// A picture made later, while the game runs, when no builder is left.
    static engine::Image& Picture(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                                  const InterfaceLook::Element& look);
    /// A text; localized when the look has a key.
    engine::Text& Text(const std::string& name, engine::GameObject* parent,
                       const InterfaceLook::Element& look);
    /// A button with its picture, and its label "<name>Label" when the label has a key.
    engine::GameObject& Button(const std::string& name, engine::GameObject* parent,
                               const InterfaceLook::Button& look);

    struct TutorialTip {
        engine::GameObject* group = nullptr;
        engine::Image* image = nullptr;
        engine::ClipPlayer* clip = nullptr;  ///< on the pointing hand
    };
    /// A hidden tutorial tip over `parent`: the pointing hand "<name>Pointer", which plays the tutorial
    /// clips, and the hint "<name>Hint", both from `layout`.
    TutorialTip Tip(const std::string& name, engine::GameObject& parent, InterfaceLayout& layout);

    /// A centred panel window: the window object with a shade over the whole screen and the content
    /// (the window's `windowObject`), which holds the panel picture with its title. The shade stays
    /// outside the content, so that it covers the screen while the content scales.
    struct Panel {
        engine::GameObject* shade = nullptr;
        engine::GameObject* content = nullptr;
        engine::GameObject* panel = nullptr;
    };
    /// Opens the panel `name` (its size under `name`, its title under "<name>Title" in `layout`).
    Panel OpenPanel(const std::string& name, InterfaceLayout& layout);
    /// Puts the window component on a complete panel and lifts the whole window above the play
    /// screen's interface.
    template <typename Window>
    Window& AddWindow(const Panel& panel, const char* id) {
        engine::GameObject& object = panel.content->GetTransform().Parent()->GetGameObject();
        auto& window = object.Add<Window>();
        window.id = id;
        m_wiring.Link(window.windowObject, panel.content, std::string(id) + ".windowObject");
        m_wiring.Link(window.inputBlocker, panel.shade, std::string(id) + ".inputBlocker");
        SetLayer(object, engine::Image::kInterfaceLayer + m_look.layer);
        return window;
    }

    engine::Scene& Scene() { return m_scene; }
    const engine::Resources& Resources() const { return m_resources; }
    const InterfaceLook& Look() const { return m_look; }
    SceneWiring& Wiring() { return m_wiring; }
    /// The pieces of the windows whose builders place them in code rather than from the layout files.
    const WindowKit& Kit() const { return m_kit; }

private:
    static void SetLayer(engine::GameObject& object, int layer);

    engine::Scene& m_scene;
    const engine::Resources& m_resources;
    const InterfaceLook& m_look;
    SceneWiring& m_wiring;
    WindowKit m_kit;
};

}  // namespace game
