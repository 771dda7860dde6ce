#pragma once

#include "game/ui/UIWindow.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class DailyGiftControl;
class GetTimeAndDate;
class ScoreboardControl;

/// The prize window "DailyPrize", opened by a claim: it flies coins to the balance, and the gift is
/// credited when they arrive, whether the window is still open or not.
class WindowDailyPrize : public UIWindow {
public:
    static constexpr const char* kId = "DailyPrize";
    static constexpr const char* kBackEntry = "DailyPrize";

    game::ScoreboardControl* ScoreboardControl = nullptr;
    GetTimeAndDate* getTimeAndDate = nullptr;
    game::DailyGiftControl* DailyGiftControl = nullptr;
    /// The amount being credited.
    static inline double CurrentDailyPrize = 0.0;
    /// Where the coins start.
    engine::GameObject* CoinsTs = nullptr;
    engine::Button* CloseButton = nullptr;

    WindowDailyPrize();

    void OpenDailyPrize();
    void AnimAndClose();
};

}  // namespace game
