#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Transform;
}

namespace game {

/// Keeps the camera level with the rod: after the frame's updates it takes the target's height and
/// keeps its own x, so steering never moves the view sideways.
class CameraFollow : public engine::Component {
public:
    engine::Transform* TargetObejct = nullptr;
    engine::Vec2 velocity;

    void LateUpdate() override;
};

}  // namespace game
