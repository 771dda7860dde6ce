/*
 * Draws a UIRect's box as a plain rectangle or a sprite, letting a Button on the same object
 * change the tint or the picture. Draw finds the button through a small cache, asks Picture which
 * sprite applies, then adds one entry to the draw list.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Image::Draw(DrawList& list, const Camera* /*camera*/) const {
    const UIRect* rect = GetGameObject().Get<UIRect>();
    if (!rect || color.a == 0 || fillAmount <= 0.0f) return;
    const UIRect::Box box = rect->CanvasBox();
    // A button shows that it cannot be pressed by dimming its picture.
    const std::size_t components = GetGameObject().Components().size();
    // The count seen starts at 0 and the image itself is a component, so the first Draw always
    // looks.
    if (components != m_componentsSeen) {
        m_button = GetGameObject().Get<Button>();
        m_componentsSeen = components;
    }
    const Button* button = m_button;
    const bool dimmed = button && !button->interactable && button->disabledSprite.empty();
    const Color tint = dimmed ? color.Tinted(button->disabledTint) : color;
    const std::string& shown = Picture(button);
    if (shown.empty()) {
        const float width = box.size.x * fillAmount;
        // Keeps the left edge fixed: centre 100, width 80 and fill 0.25 give a width of 20 centred
        // at 70, spanning 60 to 80.
        const Vec2 centre{box.centre.x - box.size.x / 2.0f + width / 2.0f, box.centre.y};
        list.AddRect(layer, 0, {centre, {width, box.size.y}, 0.0f, tint});
        return;
    }
    DrawList::Sprite picture;
    picture.centre = box.centre;
    picture.size = box.size;
    picture.tint = tint;
    picture.fill = fillAmount;
    list.AddSprite(layer, 0, shown, picture);
}

const std::string& Image::Picture(const Button* button) const {
    if (!button || sprite.empty()) return sprite;
    // Tested before the pressed state, so a disabled button never shows its pressed picture.
    if (!button->interactable) return button->disabledSprite.empty() ? sprite : button->disabledSprite;
    if (button->Pressed() && !button->pressedSprite.empty()) return button->pressedSprite;
    return sprite;
}

}  // namespace engine
