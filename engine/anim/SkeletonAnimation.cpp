/*
 * Places a skeleton in the world through its object's transform, then chains that with the
 * camera's mapping to draw its parts on the canvas.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

namespace engine {

Affine SkeletonAnimation::SkeletonToWorld() const {
    const Transform& transform = GetTransform();
    return Affine::FromTrs(transform.Position(), transform.Rotation(), transform.LossyScale());
}

Vec2 SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
    return SkeletonToWorld().Apply(GetSkeleton().BonePosition(bone));
}

void SkeletonAnimation::Draw(DrawList& list, const Camera* camera) const {
    if (!camera) return;
    const float pixelsPerUnit = 1.0f / camera->WorldPerPixel();
    const Vec2 origin = camera->WorldToCanvas({0.0f, 0.0f});
    // World y runs up and canvas y down, hence the minus: at 0.01 world units per pixel, (1, 1)
    // lands 100 pixels right of and above the origin.
    const Affine worldToCanvas{pixelsPerUnit, 0.0f, 0.0f, -pixelsPerUnit, origin.x, origin.y};
    DrawParts(list, worldToCanvas * SkeletonToWorld(), sortingLayer, sortingOrder);
}

}  // namespace engine
