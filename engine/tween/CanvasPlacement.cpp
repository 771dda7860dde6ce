#include "engine/tween/CanvasPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kSmallestScale = 1e-6f;

Vec2 ParentCanvasScale(const UIRect& rect) {
    for (const Transform* t = rect.GetTransform().Parent(); t; t = t->Parent())
        if (const UIRect* parent = t->GetGameObject().Get<UIRect>()) return parent->CanvasScale();
    return {1.0f, 1.0f};
}

float Step(float delta, float scale) {
    return std::fabs(scale) < kSmallestScale ? 0.0f : delta / scale;
}

}  // namespace

void SetCanvasCentre(UIRect& rect, Vec2 canvasPoint) {
    // The centre moves with `position` times the parent's scale: correct the offset by the miss.
    const Vec2 miss = canvasPoint - rect.CanvasBox().centre;
    const Vec2 scale = ParentCanvasScale(rect);
    rect.position += Vec2{Step(miss.x, scale.x), Step(miss.y, scale.y)};
}

}  // namespace engine
