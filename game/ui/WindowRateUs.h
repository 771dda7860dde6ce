#pragma once

#include "game/ui/UIWindow.h"

#include <string>

namespace game {

/// The rate-us panel, "WindowRateUs": its rate button opens the game's store page and closes the
/// panel when online; offline the no-connection notice opens over it and the panel stays.
class WindowRateUs : public UIWindow {
public:
    static constexpr const char* kId = "WindowRateUs";
    static constexpr const char* kBackEntry = "OpenWindowRateUs";
    /// Recorded by the rate-us actions when offline; only the back key removes it.
    static constexpr const char* kOfflineBackEntry = "OpenNoInternetConnectionRateUs";

    /// The store page last asked to be opened in this scene, empty if none.
    static inline std::string LastOpenedUrl;

    WindowRateUs();

    void OpenRateUs();
    void CloseRateUs();
    void RateUs();

    /// Online: opens the store page (ConstantsManager::StoreUrl) and answers true. Offline: opens the
    /// no-connection notice, records its back-key entry and answers false.
    static bool OpenStorePage();
};

}  // namespace game
