#include "game/run/CameraFollow.h"

#include "engine/camera/DampedFollow.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

void CameraFollow::LateUpdate() {
    if (!TargetObejct) return;
    engine::Transform& own = GetTransform();
    const engine::Vec2 position = own.Position();
    // Zero smoothing time: the damped follow lands on the target in this very frame.
    const engine::Vec2 target{position.x, TargetObejct->Position().y};
    own.SetPosition(engine::DampedFollow::SmoothDamp(position, target, velocity, 0.0f,
                                                     engine::DampedFollow::kUnlimited,
                                                     GetScene().GetTime().DeltaTime()));
}

}  // namespace game
