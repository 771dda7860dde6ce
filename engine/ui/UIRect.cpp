/*
 * Turns anchors, offset and size into a box in canvas pixels. Resolution climbs to the nearest
 * ancestor with a rectangle and recurses from there; the topmost one starts from the full canvas,
 * and boxes and scales are composed on the way back down. Nothing is cached, so a moved ancestor
 * shows in the next query, which walks the hierarchy again.
 */
#include "engine/ui/UIRect.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"

namespace engine {

bool UIRect::Box::Contains(Vec2 point) const {
    const Vec2 half = size / 2.0f;
    // Edges count as inside, so a point on the edge shared by two touching boxes is in both.
    return point.x >= centre.x - half.x && point.x <= centre.x + half.x && point.y >= centre.y - half.y &&
           point.y <= centre.y + half.y;
}

void UIRect::Place(Vec2 anchor, Vec2 offset, Vec2 pixels) {
    anchorMin = anchorMax = anchor;
    position = offset;
    size = pixels;
}

void UIRect::Stretch(float margin) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    position = {};
    // Added to the parent's size: a margin of 20 gives -40, which is 20 pixels off each side.
    size = {-2.0f * margin, -2.0f * margin};
}

UIRect::Box UIRect::CanvasBox() const {
    return Resolve().box;
}

UIRect::Placement UIRect::Resolve() const {
    Placement parent{{{Camera::kCanvasWidth / 2.0f, Camera::kCanvasHeight / 2.0f},
                      {Camera::kCanvasWidth, Camera::kCanvasHeight}},
                     {1.0f, 1.0f}};
    // Parents without a rectangle are passed over, and their scale with them.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (const UIRect* rect = t->GetGameObject().Get<UIRect>()) {
            parent = rect->Resolve();
            break;
        }
    }
    // Lay out in the parent's unscaled frame, then apply the parent's scale about its centre.
    const Vec2 parentSize{parent.box.size.x / parent.scale.x, parent.box.size.y / parent.scale.y};
    const Vec2 parentOrigin = parent.box.centre - parentSize / 2.0f;
    const Vec2 low = parentOrigin + Vec2{anchorMin.x * parentSize.x, anchorMin.y * parentSize.y};
    const Vec2 high = parentOrigin + Vec2{anchorMax.x * parentSize.x, anchorMax.y * parentSize.y};
    const Vec2 centre = (low + high) / 2.0f + position;
    const Vec2 own = GetTransform().LocalScale();
    const Vec2 scale{parent.scale.x * own.x, parent.scale.y * own.y};
    const Vec2 unscaledSize = high - low + size;
    // A parent centred at 540 and drawn 400 wide at scale 0.5 is laid out 800 wide from 140. A
    // child at anchor 0 gets offset -400, halved to -200, and lands at 340, the drawn left edge.
    const Vec2 offset = centre - parent.box.centre;
    return {{parent.box.centre + Vec2{offset.x * parent.scale.x, offset.y * parent.scale.y},
             {unscaledSize.x * scale.x, unscaledSize.y * scale.y}},
            scale};
}

}  // namespace engine
