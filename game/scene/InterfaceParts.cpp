/*
 * Builds interface elements as game objects from their looks, and composes them into buttons,
 * tutorial tips and pop-up panels. An element starts as an object with a placed UIRect, and the
 * larger pieces reuse Picture and Text, with the looks of a tip or a window taken from its layout
 * file over the shared look. OpenPanel builds a window's tree first; the window component and the
 * layer come afterwards through AddWindow, which runs SetLayer down the finished tree.
 */
#include "game/scene/InterfaceParts.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/localization/TextLocalization.h"
#include "game/ui/SoundClipChoose.h"

namespace game {

engine::GameObject& InterfaceParts::Object(const std::string& name, engine::GameObject* parent,
                                           const InterfaceLook::Element& look) {
    engine::GameObject& object = m_scene.Create(name, parent);
    look.Place(object.Add<engine::UIRect>());
    return object;
}

engine::Image& InterfaceParts::Picture(engine::Scene& scene, const std::string& name,
                                       engine::GameObject* parent, const InterfaceLook::Element& look) {
    engine::GameObject& object = scene.Create(name, parent);
    look.Place(object.Add<engine::UIRect>());
    auto& image = object.Add<engine::Image>();
    image.sprite = look.image;
    image.color = look.color;
    // Zero leaves the image on the layer it was created with; a layer of 5 becomes kInterfaceLayer
    // + 5.
    if (look.layer != 0) image.layer = engine::Image::kInterfaceLayer + look.layer;
    return image;
}

engine::Text& InterfaceParts::Text(const std::string& name, engine::GameObject* parent,
                                   const InterfaceLook::Element& look) {
    engine::GameObject& object = Object(name, parent, look);
    auto& text = object.Add<engine::Text>();
    text.text = look.text;
    text.fontSize = look.fontSize;
    text.color = look.color;
    text.bold = look.bold;
    text.wrap = look.wrap;
    // With a key, a TextLocalization joins the object after the fixed text is set; without one,
    // the fixed text simply stays.
    if (!look.key.empty()) object.Add<TextLocalization>().SetKey(look.key);
    return text;
}

engine::GameObject& InterfaceParts::Button(const std::string& name, engine::GameObject* parent,
                                           const InterfaceLook::Button& look) {
    engine::GameObject& object = Picture(name, parent, look.face).GetGameObject();
    auto& button = object.Add<engine::Button>();
    button.pressedSprite = look.face.pressedImage;
    button.disabledSprite = look.face.disabledImage;
    if (look.face.tapSound) {
        // The listener holds a reference to this component, which sits on the same object as the
        // button, so the two must live and die together.
        const SoundClipChoose& sound = object.Add<SoundClipChoose>();
        button.AddListener([&sound] { sound.CheckSoundState(); });
    }
    // The test is on the key alone: a label that has only a fixed text is not made.
    if (!look.label.key.empty()) Text(name + "Label", &object, look.label);
    return object;
}

InterfaceParts::TutorialTip InterfaceParts::Tip(const std::string& name, engine::GameObject& parent,
                                                InterfaceLayout& layout) {
    // The group is what the tutorial shows and hides; it needs an image (the cast button's tip is one)
    // but draws nothing and lets taps through.
    engine::GameObject& group = m_scene.Create(name, &parent);
    group.Add<engine::UIRect>().Stretch();
    auto& shape = group.Add<engine::Image>();
    shape.color = {0, 0, 0, 0};
    shape.raycastTarget = false;
    engine::Image& hand =
        Picture(name + "Pointer", &group, layout.Element((name + "Pointer").c_str(), m_look.tipPointer));
    hand.raycastTarget = false;
    auto& clip = hand.GetGameObject().Add<engine::ClipPlayer>();
    clip.clipFile = m_look.tipClips;
    Text(name + "Hint", &group, layout.Element((name + "Hint").c_str(), m_look.tipHint));
    // Switched off only after the hand and the hint hang under it; the returned pointers give the
    // caller the group, its image and the hand's clip player.
    group.SetActive(false);
    return {&group, &shape, &clip};
}

// Shade and content are siblings under the window object, and the shade is created first so that
// the content follows it in the hierarchy. AddWindow later finds the window object as the parent
// of the content, so the content must stay its direct child.
InterfaceParts::Panel InterfaceParts::OpenPanel(const std::string& name, InterfaceLayout& layout) {
    Panel built;
    engine::GameObject& window = Object(name, nullptr, layout.Element(name.c_str(), {}));
    // A shade over the whole screen keeps taps from the play field and the interface beneath.
    built.shade = &m_scene.Create(name + "Shade", &window);
    built.shade->Add<engine::UIRect>().Stretch(m_look.shadeMargin);
    built.shade->Add<engine::Image>().color = m_look.shade;
    built.content = &m_scene.Create(name + "Content", &window);
    built.content->Add<engine::UIRect>().Stretch();
    built.panel = &m_scene.Create(name + "Panel", built.content);
    built.panel->Add<engine::UIRect>().Stretch();
    built.panel->Add<engine::Image>().sprite = m_look.panelImage;
    Text(name + "Title", built.panel, layout.Element((name + "Title").c_str(), m_look.title));
    return built;
}

// One layer for every kind of element of a window: inside it the hierarchy orders them, so that a
// window's texts and pictures never rise above a window opened over it.
void InterfaceParts::SetLayer(engine::GameObject& object, int layer) {
    // Overwrites whatever layer an element had, including one that Picture took from its look. The
    // recursion covers the children present at the time of the call, so a part added later has to
    // be given its layer separately.
    if (auto* image = object.Get<engine::Image>()) image->layer = layer;
    if (auto* text = object.Get<engine::Text>()) text->layer = layer;
    if (auto* skeleton = object.Get<engine::SkeletonGraphic>()) skeleton->layer = layer;
    for (engine::Transform* child : object.GetTransform().Children()) SetLayer(child->GetGameObject(), layer);
}

}  // namespace game
