/*
 * Shows the claimed prize and sends coins flying, crediting the gift through
 * DailyGiftControl::AddCoins when they land. The amount must be in CurrentDailyPrize before
 * OpenDailyPrize is called. Closing the window neither cancels nor triggers the credit.
 */
#include "game/rewards/WindowDailyPrize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/CoinsFlyAnimator.h"
#include "game/rewards/DailyGiftControl.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"

namespace game {

WindowDailyPrize::WindowDailyPrize() {
    id = kId;
}

void WindowDailyPrize::OpenDailyPrize() {
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Add(kBackEntry);
    if (CloseButton) CloseButton->SetEnabled(true);
    if (UIControl* windows = UIControl::Instance()) windows->OpenWindow(ID());
    // The amount is taken now: a later claim cannot change what these coins pay.
    const double amount = CurrentDailyPrize;
    game::DailyGiftControl* gift = DailyGiftControl;
    // The callback copies the control pointer and the amount instead of capturing this, so it
    // reads nothing from the window when it runs later.
    const auto credit = [gift, amount] {
        if (gift) gift->AddCoins(amount);
    };
    CoinsFlyAnimator* coins = CoinsFlyAnimator::Instance();
    // Without an animator no flight would ever end, so the gift is credited at once.
    if (!coins) return credit();
    coins->FlyCoins(CoinsTs ? CoinsTs : &GetGameObject(), credit, 1.0f);
}

void WindowDailyPrize::AnimAndClose() {
    // Disabled until the next OpenDailyPrize, so a second tap cannot close the window twice.
    if (CloseButton) CloseButton->SetEnabled(false);
    if (UIControl* windows = UIControl::Instance()) windows->CloseWindow(ID());
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Remove(kBackEntry);
}

}  // namespace game
