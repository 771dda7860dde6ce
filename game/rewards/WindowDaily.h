#pragma once

#include "game/run/IStartCatchingListener.h"
#include "game/ui/UIWindow.h"

namespace engine {
class Button;
}

namespace game {

class DailyGiftControl;
class TestInterfaceRegistration;

/// The daily window "Daily", on the home screen's daily button: the button opens it when online (the
/// notice "NoInternetConnectionForBonuses" otherwise), and stops reacting from the start of a cast
/// until the sell dialog closes (which calls EndCatching).
class WindowDaily : public UIWindow, public IStartCatсhingListener {
public:
    static constexpr const char* kId = "Daily";
    static constexpr const char* kBackEntry = "OpenDaily";

    static inline WindowDaily* Instance = nullptr;

    engine::Button* currentButton = nullptr;
    game::TestInterfaceRegistration* TestInterfaceRegistration = nullptr;
    /// Refreshes the day buttons whenever the window is shown.
    DailyGiftControl* dailyGiftControl = nullptr;

    WindowDaily();

    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void OpenDaily();
    void CloseDaily();
    void StartCatching() override;
    void EndCatching();
};

}  // namespace game
