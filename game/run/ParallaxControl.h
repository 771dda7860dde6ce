#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Transform;
}

namespace game {

class RodScript;

/// The root of the background layers: it moves with the rod, and its layers shift against it each at
/// its own rate once the rod is below the start point, which gives the depth its parallax.
class ParallaxControl : public engine::Component {
public:
    engine::Vec2 velocity;
    engine::Transform* ts = nullptr;
    float ConstPointForStart = 0.0f;
    engine::Transform* PointForStart = nullptr;
    RodScript* Rod = nullptr;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
