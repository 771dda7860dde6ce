#pragma once

#include "engine/anim/TrackEntry.h"
#include "game/ui/UIWindow.h"

namespace game {

/// The new-species pop-up's window, "NewFish": opened at the fisherman's pull-out event after a run
/// that caught a new species, or by a museum tile; closed by the pop-up's acknowledge button or the
/// back key. Its content (NewFishPopUpControl) fills itself each time it is shown.
class WindowNewFish : public UIWindow {
public:
    static constexpr const char* kId = "NewFish";
    /// Used when the scene has no fisherman component to name the pull-out event.
    static constexpr const char* kDefaultPullOutEvent = "EventPoolOffHook";

    WindowNewFish();

    /// An animation-event callback: opens the pop-up at the fisherman's pull-out event, ignores others.
    void ShowNewFishPopup(engine::TrackEntry trackEntry, const engine::AnimationEvent& event);
    void CloseNewFishPopup();
};

}  // namespace game
