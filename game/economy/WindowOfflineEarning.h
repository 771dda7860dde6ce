#pragma once

#include "game/ui/UIWindow.h"

namespace engine {
class GameObject;
}

namespace game {

class GameDataScript;
class ScoreboardControl;

/// The offline-earnings window "OfflinePrize": its collect button credits the amount offered, flies
/// coins to the balance and closes the window once they have arrived.
class WindowOfflineEarning : public UIWindow {
public:
    static constexpr const char* kId = "OfflinePrize";
    static constexpr const char* kBackEntry = "OpenOfflinePrize";

    GameDataScript* gameData = nullptr;
    ScoreboardControl* scoreboardControl = nullptr;
    /// Where the coins start.
    engine::GameObject* CoinsTs = nullptr;
    /// The collect button's object; off from the tap that collects until the next offer.
    engine::GameObject* CloseButton = nullptr;
    /// The amount offered.
    static inline double CurrentOfflineEarning = 0.0;

    WindowOfflineEarning();

    void Start() override;
    /// Collect: credits the amount once and flies the coins.
    void AnimAndClose();
    /// The coin flight's completion.
    void CloseWindowOfflineEarning();
};

}  // namespace game
