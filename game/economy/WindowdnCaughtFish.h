#pragma once

#include "game/ui/UIWindow.h"

namespace game {

/// The sell dialog's window, "WindowdnCaughtFish": opened at the end of a run by the fisherman's
/// pull-out, or by the new-species pop-up once it has announced everything; closed by the dialog
/// (DialogCaughtFishControl on its content) when the sale completes. It blocks input while animating.
class WindowdnCaughtFish : public UIWindow {
public:
    static constexpr const char* kId = "WindowdnCaughtFish";

    WindowdnCaughtFish();
};

}  // namespace game
