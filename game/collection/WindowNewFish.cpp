#include "game/collection/WindowNewFish.h"

#include "game/run/WobboSkeletonAnim.h"
#include "game/ui/UIControl.h"

namespace game {

WindowNewFish::WindowNewFish() {
    // The rod's event and the museum tiles open the pop-up by this id; a scene may still set another.
    id = kId;
}

void WindowNewFish::ShowNewFishPopup(engine::TrackEntry /*trackEntry*/, const engine::AnimationEvent& event) {
    const WobboSkeletonAnim* fisherman = WobboSkeletonAnim::Instance;
    if (event.name != (fisherman ? fisherman->EventPoolOffHook : kDefaultPullOutEvent)) return;
    if (UIControl* windows = UIControl::Instance()) windows->OpenWindow(ID());
}

void WindowNewFish::CloseNewFishPopup() {
    if (UIControl* windows = UIControl::Instance()) windows->CloseWindow(ID());
}

}  // namespace game
