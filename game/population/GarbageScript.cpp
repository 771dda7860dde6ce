/*
 * Swims between the screen bounds with the facing held in the sign of the transform's horizontal
 * scale, negative meaning right. StartMovementFish reads it through Turned, flips it with
 * SetTurned at a bound and leaves the step to SwimToward. Nothing moves until Start has stored the
 * transform.
 */
#include "game/population/GarbageScript.h"

#include "engine/core/Transform.h"
#include "game/core/GameControl.h"

#include <cmath>

namespace game {

void GarbageScript::Start() {
    selfTs = &GetTransform();
}

bool GarbageScript::Turned() const {
    return GetTransform().LocalScale().x < 0.0f;
}

void GarbageScript::SetTurned(bool turned) {
    engine::Transform& transform = GetTransform();
    engine::Vec2 scale = transform.LocalScale();
    // Taking the absolute value first keeps the size and makes repeated calls harmless: 0.8 turns
    // into -0.8, and -0.8 stays.
    scale.x = turned ? -std::fabs(scale.x) : std::fabs(scale.x);
    transform.SetLocalScale(scale);
}

void GarbageScript::StartMovementFish() {
    if (!selfTs) return;
    const float bound = GameControl::BoundsScreen;
    engine::Vec2 position = selfTs->LocalPosition();
    engine::Vec2 target;
    if (Turned()) {
        if (position.x > bound) {
            position = {bound, position.y};
            selfTs->SetLocalPosition(position);
            // The target below still lies to the right; the new facing counts from the next frame.
            SetTurned(false);
        }
        target = position + engine::Vec2{1.0f, 0.0f};
    } else {
        if (position.x < -bound) {
            position = {-bound, position.y};
            selfTs->SetLocalPosition(position);
            SetTurned(true);
        }
        target = position - engine::Vec2{1.0f, 0.0f};
    }
    SwimToward(*selfTs, target);
}

}  // namespace game
