/*
 * Starts the fisherman's two idle loops and, after the pull-out, opens the catch window and sets
 * him idling again. PopupWindow only filters animation events by name; the work is in
 * ShowPopupWobboWithoutArgs.
 */
#include "game/run/WobboSkeletonAnim.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/ui/UIControl.h"

namespace game {
namespace {

constexpr int kIdleTrack = 1;
constexpr int kBoatTrack = 2;
constexpr int kPullOutTrack = 5;

}  // namespace

void WobboSkeletonAnim::OnDestroy() {
    // A newer object may already have taken over Instance in its Awake, and that pointer must
    // survive.
    if (Instance == this) Instance = nullptr;
}

void WobboSkeletonAnim::Start() {
    if (!skeletonAnimation) return;
    skeletonAnimation->State().SetAnimation(kIdleTrack, IdleWobbo, true);
    skeletonAnimation->State().SetAnimation(kBoatTrack, IdleBoat, true);
}

void WobboSkeletonAnim::PopupWindow(engine::TrackEntry /*trackEntry*/, const engine::AnimationEvent& event) {
    if (event.name == EventPoolOffHook) ShowPopupWobboWithoutArgs();
}

void WobboSkeletonAnim::ShowPopupWobboWithoutArgs() {
    if (UIControl* windows = UIControl::Instance()) windows->OpenWindow("WindowdnCaughtFish");
    if (!skeletonAnimation) return;
    // Higher tracks are applied over lower ones, so the pull-out must go for the idle to show.
    skeletonAnimation->State().ClearTrack(kPullOutTrack);
    skeletonAnimation->State().SetAnimation(kIdleTrack, IdleWobbo, true);
}

}  // namespace game
