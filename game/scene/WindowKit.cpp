/*
 * Builds the object trees of pop-up windows straight into the scene: a builder creates an object
 * under its parent, places its rect, then adds the picture, text or tap handling. A style copied
 * once from the interface's look supplies the shared colours and images. BuildPanel comes first,
 * the window's own elements go under its result, and AddWindow finishes by moving the tree to the
 * window layer.
 */
#include "game/scene/WindowKit.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/localization/TextLocalization.h"
#include "game/ui/SoundClipChoose.h"

namespace game {
namespace {

// Keeps a label off the rounded edges of its button.
constexpr float kLabelMargin = 18.0f;
// Far enough past the panel's edges to cover any screen the canvas is letterboxed into.
constexpr float kShadeReach = -2000.0f;

}  // namespace

// Walks the tree recursively, so only elements that exist at the time of the call are moved; a
// button added later keeps its own layer until this runs again.
void WindowKit::SetLayer(engine::GameObject& object, int layer) {
    if (auto* image = object.Get<engine::Image>()) image->layer = layer;
    if (auto* text = object.Get<engine::Text>()) text->layer = layer;
    if (auto* skeleton = object.Get<engine::SkeletonGraphic>()) skeleton->layer = layer;
    for (engine::Transform* child : object.GetTransform().Children()) SetLayer(child->GetGameObject(), layer);
}

// The list fills PanelStyle by position, so its order must follow the field order: two colours
// swapped here would still compile. The shared button image, `look.button.face.image`, becomes
// `greenButton`.
WindowKit::WindowKit(engine::Scene& scene, const InterfaceLook& look)
    : m_scene(scene), m_look{look.panelImage,         look.shade,
                             look.title.color,        look.text.color,
                             look.text.fontSize,      look.button.face.size,
                             look.button.label.color, look.button.face.image,
                             look.yellowButton,       look.blueButton} {}

engine::Text& WindowKit::BuildText(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                                   engine::Vec2 size, float fontSize, const std::string& key) const {
    engine::GameObject& object = m_scene.Create(name, &parent);
    object.Add<engine::UIRect>().Place(anchor, {}, size);
    auto& text = object.Add<engine::Text>();
    text.fontSize = fontSize;
    text.color = m_look.textColor;
    text.bold = true;
    // Without a key no localization component is added, and the text is left for the caller to
    // set.
    if (!key.empty()) object.Add<TextLocalization>().SetKey(key);
    return text;
}

engine::GameObject& WindowKit::BuildPicture(const std::string& name, engine::GameObject& parent,
                                            const InterfaceLayout::Placement& placement,
                                            const std::string& image) const {
    engine::GameObject& object = m_scene.Create(name, &parent);
    object.Add<engine::UIRect>().Place(placement.anchor, placement.offset, placement.size);
    auto& picture = object.Add<engine::Image>();
    picture.sprite = image;
    picture.raycastTarget = false;
    return object;
}

engine::GameObject& WindowKit::BuildButton(const std::string& name, engine::GameObject* parent,
                                           const InterfaceLayout::Placement& placement,
                                           const std::string& image, const std::string& labelKey) const {
    engine::GameObject& object = m_scene.Create(name, parent);
    object.Add<engine::UIRect>().Place(placement.anchor, placement.offset, placement.size);
    object.Add<engine::Image>().sprite = image;
    auto& button = object.Add<engine::Button>();
    const SoundClipChoose& sound = object.Add<SoundClipChoose>();
    // The listener refers to the sound component on the button's own object, so that component
    // must stay there as long as the button can be clicked.
    button.AddListener([&sound] { sound.CheckSoundState(); });
    // Labels use 0.8 of the shared text size, so 64 gives 51.2.
    if (!labelKey.empty()) {
        engine::Text& label =
            BuildText(name + "Label", object, {0.5f, 0.5f}, placement.size, m_look.fontSize * 0.8f, labelKey);
        // Stretch replaces the centred placement BuildText has just given: the label now follows
        // the button's rect, 18 units in from its edges.
        label.GetGameObject().Get<engine::UIRect>()->Stretch(kLabelMargin);
        label.color = m_look.labelColor;
    }
    return object;
}

WindowKit::Panel WindowKit::BuildPanel(const std::string& name,
                                       const InterfaceLayout::PanelLook& look) const {
    Panel built;
    engine::GameObject& window = m_scene.Create(name);
    window.Add<engine::UIRect>().Place({0.5f, 0.5f}, {}, look.size);
    // A shade over the whole screen keeps taps from the play field and the interface beneath.
    built.shade = &m_scene.Create(name + "Shade", &window);
    // The negative margin grows the shade beyond the window's rect: a panel 860 wide gets a shade
    // of 860 + 2 * 2000 = 4860.
    built.shade->Add<engine::UIRect>().Stretch(kShadeReach);
    built.shade->Add<engine::Image>().color = m_look.shade;
    built.content = &m_scene.Create(name + "Content", &window);
    built.content->Add<engine::UIRect>().Stretch();
    built.panel = &m_scene.Create(name + "Panel", built.content);
    built.panel->Add<engine::UIRect>().Stretch();
    built.panel->Add<engine::Image>().sprite = m_look.panelImage;
    BuildText(name + "Title", *built.panel, {0.5f, look.titleY}, {look.size.x * 0.85f, 150.0f},
              m_look.fontSize, look.titleKey)
        .color = m_look.titleColor;
    return built;
}

}  // namespace game
