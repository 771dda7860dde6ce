/*
 * Adds one circle or rectangle to the draw list, with the object's position, scale and rotation
 * converted for the canvas.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

#include <cmath>

namespace engine {

void ShapeRenderer::Draw(DrawList& list, const Camera* camera) const {
    if (!camera || color.a == 0) return;
    const Transform& transform = GetTransform();
    const Vec2 scale = transform.LossyScale();
    // The sign of a mirrored scale is dropped: size 1 at scale -2 and 0.01 units per pixel gives
    // 200 pixels.
    const Vec2 pixels =
        Vec2{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)} / camera->WorldPerPixel();
    const Vec2 centre = camera->WorldToCanvas(transform.Position());
    if (shape == Shape::Circle) {
        list.AddCircle(sortingLayer, sortingOrder, {centre, pixels.x / 2.0f, color});
        return;
    }
    list.AddRect(sortingLayer, sortingOrder, {centre, pixels, -transform.Rotation(), color});
}

}  // namespace engine
