#pragma once

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"

#include <string_view>

namespace engine {

/// A skeleton in the world, at its object's position, rotation and scale (a negative x scale mirrors it),
/// one skeleton unit per world unit before that scale. Each visible slot is drawn as a sprite through the
/// main camera, in slot order, all at `sortingLayer` / `sortingOrder`.
class SkeletonAnimation : public SkeletonComponent, public Drawable {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    /// Where a bone's origin is in the world now (the object's position for an unknown bone).
    Vec2 BoneWorldPosition(std::string_view bone) const;

    void Draw(DrawList& list, const Camera* camera) const override;

private:
    Affine SkeletonToWorld() const;
};

}  // namespace engine
