/*
 * Adds the object's image to the draw list, sized by its scale and the camera's zoom; without a
 * camera, an image name or any opacity it adds nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

#include <cmath>

namespace engine {

void SpriteRenderer::Draw(DrawList& list, const Camera* camera) const {
    if (!camera || image.empty() || color.a == 0) return;
    const Transform& transform = GetTransform();
    const Vec2 scale = transform.LossyScale();
    DrawList::Sprite sprite;
    sprite.centre = camera->WorldToCanvas(transform.Position());
    sprite.size = Vec2{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)} / camera->WorldPerPixel();
    // World rotation is counter-clockwise with y up; the canvas turns clockwise with y down.
    sprite.rotation = -transform.Rotation();
    sprite.tint = color;
    // A mirrored scale and flipX cancel out: both together give false, either alone gives true.
    sprite.flipX = flipX != (scale.x < 0.0f);
    list.AddSprite(sortingLayer, sortingOrder, image, sprite);
}

}  // namespace engine
