#pragma once

#include "engine/camera/DampedFollow.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

#include <cstdint>

namespace engine {

class Transform;

/// Moves its object towards a target object after every frame's updates (LateUpdate), by a damped
/// follow on the chosen axes; the other axis keeps the object's own value. A camera following the rod
/// vertically sets `followX` off. Without a live target it stays where it is.
class FollowTarget : public Component {
public:
    float smoothTime = 0.0f;  ///< seconds; 0 lands on the target every frame
    float maxSpeed = DampedFollow::kUnlimited;
    bool followX = true;
    bool followY = true;
    Vec2 offset{};  ///< added to the target's world position

    /// Null stops following.
    void SetTarget(const Transform* target);
    bool HasTarget() const { return m_targetId != 0; }
    Vec2 Velocity() const { return m_velocity; }

    void LateUpdate() override;

private:
    std::uint64_t m_targetId = 0;  // looked up each frame, so a destroyed target is noticed
    Vec2 m_velocity{};
};

}  // namespace engine
