#include "engine/camera/DampedFollow.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The spring's decay over one step, exp(-omega * dt), by the rational approximation that keeps it
// positive and cheap for any step length.
float Decay(float omegaDt) {
    return 1.0f / (1.0f + omegaDt + 0.48f * omegaDt * omegaDt + 0.235f * omegaDt * omegaDt * omegaDt);
}

// Past this many time constants in one step the spring has arrived to within float precision; snapping
// there also keeps huge steps from turning infinity times zero into NaN.
constexpr float kSettledOmegaDt = 1.0e4f;

// An endless smoothing time would make the speed limit infinity times zero.
constexpr float kSlowestSmoothTime = 1.0e6f;

float SpeedLimit(float maxSpeed) {
    return maxSpeed >= 0.0f ? maxSpeed : 0.0f;
}  // NaN too: no movement

}  // namespace

float DampedFollow::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float deltaTime) {
    if (!(smoothTime > 0.0f)) {
        velocity = 0.0f;
        return target;
    }
    if (!(deltaTime > 0.0f)) return current;
    if (!(2.0f / smoothTime * deltaTime < kSettledOmegaDt)) {
        velocity = 0.0f;
        return target;
    }
    smoothTime = std::min(smoothTime, kSlowestSmoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);
    const float maxChange = SpeedLimit(maxSpeed) * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float reachable = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = reachable + (change + temp) * decay;
    // The approximation can step past the target; a follow never overshoots.
    if ((target - current) * (result - target) > 0.0f) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

Vec2 DampedFollow::SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime) {
    if (!(smoothTime > 0.0f)) {
        velocity = {};
        return target;
    }
    if (!(deltaTime > 0.0f)) return current;
    if (!(2.0f / smoothTime * deltaTime < kSettledOmegaDt)) {
        velocity = {};
        return target;
    }
    smoothTime = std::min(smoothTime, kSlowestSmoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);
    const float maxChange = SpeedLimit(maxSpeed) * smoothTime;
    Vec2 change = current - target;
    const float length = change.Length();
    if (length > maxChange) change = change * (maxChange / length);
    const Vec2 reachable = current - change;
    const Vec2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec2 result = reachable + (change + temp) * decay;
    const Vec2 toTarget = target - current;
    const Vec2 past = result - target;
    if (toTarget.x * past.x + toTarget.y * past.y > 0.0f) {
        result = target;
        velocity = {};
    }
    return result;
}

}  // namespace engine
