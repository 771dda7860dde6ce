/*
 * Keeps the background root at the rod's height while leaving its own x alone. Start records the
 * height of the start point once, and the layers measure their shift from that value.
 */
#include "game/run/ParallaxControl.h"

#include "engine/camera/DampedFollow.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/run/RodScript.h"

namespace game {

void ParallaxControl::Start() {
    ts = &GetTransform();
    if (PointForStart) ConstPointForStart = PointForStart->Position().y;
}

void ParallaxControl::LateUpdate() {
    if (!Rod || !ts) return;
    const engine::Vec2 position = ts->Position();
    const engine::Vec2 target{position.x, Rod->GetTransform().Position().y};
    // The smoothing time is zero, so the root does not trail the rod.
    ts->SetPosition(engine::DampedFollow::SmoothDamp(position, target, velocity, 0.0f,
                                                     engine::DampedFollow::kUnlimited,
                                                     GetScene().GetTime().DeltaTime()));
}

}  // namespace game
