/*
 * Pays the offered amount into the running money total when the window's button is tapped, then
 * closes the window after the coin flight. Start only fills references that are still empty, so
 * ones set earlier stay.
 */
#include "game/economy/WindowOfflineEarning.h"

#include "engine/core/GameObject.h"
#include "game/core/DataManagerScript.h"
#include "game/economy/CoinsFlyAnimator.h"
#include "game/economy/ScoreboardControl.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"

namespace game {

WindowOfflineEarning::WindowOfflineEarning() {
    id = kId;
}

void WindowOfflineEarning::Start() {
    if (!gameData)
        if (DataManagerScript* manager = DataManagerScript::Instance()) gameData = &manager->GameData;
    if (!scoreboardControl) scoreboardControl = ScoreboardControl::Instance;
}

void WindowOfflineEarning::AnimAndClose() {
    // The button goes off with the first tap: a second tap in the same frame finds it off.
    if (CloseButton) {
        if (!CloseButton->ActiveSelf()) return;
        CloseButton->SetActive(false);
    }
    // The credit comes before the flight, so the total and its copy in the game data don't depend
    // on the animation finishing.
    if (scoreboardControl) {
        scoreboardControl->ScoreTotalMoney += CurrentOfflineEarning;
        if (gameData) gameData->money = scoreboardControl->ScoreTotalMoney;
    }
    CoinsFlyAnimator* coins = CoinsFlyAnimator::Instance();
    // Without an animator nothing would call back, so the window closes at once.
    if (!coins) return CloseWindowOfflineEarning();
    coins->FlyCoins(
        CoinsTs ? CoinsTs : &GetGameObject(), [this] { CloseWindowOfflineEarning(); }, 1.0f);
}

void WindowOfflineEarning::CloseWindowOfflineEarning() {
    if (scoreboardControl) scoreboardControl->RefreshUI();
    if (UIControl* windows = UIControl::Instance()) windows->CloseWindow(ID());
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Remove(kBackEntry);
}

}  // namespace game
