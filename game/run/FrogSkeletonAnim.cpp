/*
 * Alternates a looping idle animation with a single eating one, using a timer in Update and a
 * sequence for the way back. The playAnimFrog flag keeps Update from starting a second meal while
 * BackToIdle is waiting.
 */
#include "game/run/FrogSkeletonAnim.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Awaiters.h"

namespace game {
namespace {

constexpr double kEatSeconds = 2.7;
constexpr int kIdleTrack = 1;
constexpr int kEatTrack = 0;

}  // namespace

void FrogSkeletonAnim::Start() {
    delay = GetScene().GetRandom().Range(5.0f, 10.0f);
    // Alive from the first frame, like the other frog, not frozen in its rest pose until it first eats.
    if (skeletonAnimation) skeletonAnimation->State().SetAnimation(kIdleTrack, idleAnimation, true);
}

void FrogSkeletonAnim::Update() {
    time += GetScene().GetTime().DeltaTime();
    if (time <= delay || playAnimFrog || !skeletonAnimation) return;
    skeletonAnimation->State().ClearTrack(kIdleTrack);
    skeletonAnimation->State().SetAnimation(kEatTrack, eatFlyAnimation, false);
    playAnimFrog = true;
    StartSequence(BackToIdle());
}

engine::Sequence FrogSkeletonAnim::BackToIdle() {
    co_await engine::Seconds(kEatSeconds);
    skeletonAnimation->State().ClearTrack(kEatTrack);
    skeletonAnimation->State().SetAnimation(kIdleTrack, idleAnimation, true);
    // The timer kept running during the meal, so it is cleared together with drawing a new delay,
    // before the flag lets Update compare them again.
    time = 0.0f;
    delay = GetScene().GetRandom().Range(5.0f, 10.0f);
    playAnimFrog = false;
}

}  // namespace game
