/*
 * Loops one sequence forever: idle for a random wait, then one eating animation.
 */
#include "game/run/Frog.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Awaiters.h"

namespace game {

void Frog::Start() {
    if (skeletonAnimation) StartSequence(Live());
}

engine::Sequence Frog::Live() {
    for (;;) {
        skeletonAnimation->State().SetAnimation(0, Idle, true);
        co_await engine::Seconds(GetScene().GetRandom().Range(3.0f, 12.0f));
        skeletonAnimation->State().SetAnimation(0, Eat, false);
        // Duration has to cover the eating animation, because the loop restarts idle right after
        // it.
        co_await engine::Seconds(Duration);
    }
}

}  // namespace game
