/*
 * Works out the canvas area left visible by the masks above an object, and tests points against
 * it. Drawing and tap tests can share the result, so what is clipped away need not catch taps.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

#include <algorithm>

namespace engine {

DrawList::Clip RectMask::ClipOf(const GameObject& object) {
    DrawList::Clip clip;
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        const GameObject& above = t->GetGameObject();
        const RectMask* mask = above.Get<RectMask>();
        const UIRect* rect = mask && mask->Enabled() ? above.Get<UIRect>() : nullptr;
        if (!rect) continue;
        const UIRect::Box box = rect->CanvasBox();
        const Vec2 low = box.centre - box.size / 2.0f;
        const Vec2 high = box.centre + box.size / 2.0f;
        if (!clip.active) {
            clip = {low, high, true};
            continue;
        }
        // Spans of 0..400 and 300..600 leave 300..400. Disjoint masks leave low above high, and
        // Shows then rejects every point.
        clip.low = {std::max(clip.low.x, low.x), std::max(clip.low.y, low.y)};
        clip.high = {std::min(clip.high.x, high.x), std::min(clip.high.y, high.y)};
    }
    return clip;
}

bool RectMask::Shows(const DrawList::Clip& clip, Vec2 canvas) {
    return !clip.active || (canvas.x >= clip.low.x && canvas.x <= clip.high.x && canvas.y >= clip.low.y &&
                            canvas.y <= clip.high.y);
}

}  // namespace engine
