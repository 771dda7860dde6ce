/*
 * Fits a skeleton's frame into its object's interface rectangle and passes the resulting transform
 * to DrawParts.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SkeletonGraphic::Draw(DrawList& list, const Camera* /*camera*/) const {
    const UIRect* rect = GetGameObject().Get<UIRect>();
    if (!rect) return;
    const UIRect::Box box = rect->CanvasBox();
    const SkeletonData::Bounds& frame = FrameBounds();
    // The smaller ratio fits both sides: a 200 by 100 box around a 2 by 4 frame gives min(100, 25)
    // = 25 pixels per unit.
    const float pixelsPerUnit =
        std::min(std::fabs(box.size.x) / frame.width, std::fabs(box.size.y) / frame.height);
    // Written negated so that a NaN ratio is rejected along with zero.
    if (!(pixelsPerUnit > 0.0f)) return;
    const float kx = box.size.x < 0.0f ? -pixelsPerUnit : pixelsPerUnit;
    const float ky = box.size.y < 0.0f ? -pixelsPerUnit : pixelsPerUnit;
    const Vec2 frameCentre{frame.x + frame.width / 2.0f, frame.y + frame.height / 2.0f};
    // Skeleton y is up, the canvas y down: the frame's centre lands on the rectangle's centre.
    const Affine toCanvas{
        kx, 0.0f, 0.0f, -ky, box.centre.x - kx * frameCentre.x, box.centre.y + ky * frameCentre.y};
    DrawParts(list, toCanvas, layer, order);
}

}  // namespace engine
