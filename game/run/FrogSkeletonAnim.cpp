#include "game/run/FrogSkeletonAnim.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Awaiters.h"

namespace game {
namespace {

constexpr double kEatSeconds = 2.7;

}  // namespace

void FrogSkeletonAnim::Start() {
    delay = GetScene().GetRandom().Range(5.0f, 10.0f);
}

void FrogSkeletonAnim::Update() {
    time += GetScene().GetTime().DeltaTime();
    if (time <= delay || playAnimFrog || !skeletonAnimation) return;
    skeletonAnimation->State().ClearTrack(1);
    skeletonAnimation->State().SetAnimation(0, eatFlyAnimation, false);
    playAnimFrog = true;
    StartSequence(BackToIdle());
}

engine::Sequence FrogSkeletonAnim::BackToIdle() {
    co_await engine::Seconds(kEatSeconds);
    skeletonAnimation->State().ClearTrack(0);
    skeletonAnimation->State().SetAnimation(1, idleAnimation, true);
    time = 0.0f;
    delay = GetScene().GetRandom().Range(5.0f, 10.0f);
    playAnimFrog = false;
}

}  // namespace game
