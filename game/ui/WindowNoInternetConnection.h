#pragma once

#include "game/ui/UIWindow.h"

namespace game {

/// The notice "NoInternetConnection", opened when a rewarded video is asked for and none is loaded,
/// or by the rate-us actions while offline. Its button closes it; it removes no back-key entry.
class WindowNoInternetConnection : public UIWindow {
public:
    static constexpr const char* kId = "NoInternetConnection";

    WindowNoInternetConnection();

    void CloseWindowNoInternetConnection();
};

}  // namespace game
