#pragma once

#include "engine/core/Vec2.h"

#include <limits>

namespace engine {

/// A critically damped follow: each step moves `current` towards `target` like a spring that arrives
/// in about `smoothTime` seconds without overshooting, keeping its velocity in the caller's variable.
/// A smoothing time of zero (or less) lands on the target at once and zeroes the velocity; otherwise a
/// step of no time changes nothing. Finite inputs always give finite results.
class DampedFollow {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// `maxSpeed` limits the length of the velocity, not each axis.
    static Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                           float deltaTime);
};

}  // namespace engine
