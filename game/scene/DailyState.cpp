/*
 * Publishes the daily gift model as JSON in the state registry's `daily` section. The registry
 * gets a callback, and each call reads the model afresh, so a dump shows the values of that
 * moment.
 */
#include "game/scene/DailyState.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/app/StateRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/rewards/DailyGiftControl.h"
#include "game/rewards/WindowDaily.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// The button list sets the length, and the other two may be shorter: with 7 buttons and 5 clips,
// days 6 and 7 report `clipPlaying` as false instead of reading past the end.
nlohmann::json DumpDays(const DailyGiftControl& gift) {
    nlohmann::json days = nlohmann::json::array();
    for (std::size_t i = 0; i < gift.DailyButtons.size(); ++i) {
        const engine::Button* button = gift.DailyButtons[i];
        const engine::ClipPlayer* clip = i < gift.LoopCoins.size() ? gift.LoopCoins[i] : nullptr;
        const bool taken = i < gift.AllminiatureImg.size() && gift.AllminiatureImg[i]->ActiveSelf();
        days.push_back({{"enabled", button->Enabled()},
                        {"interactable", button->interactable},
                        {"clipPlaying", clip && clip->IsPlaying()},
                        {"takenShown", taken}});
    }
    return days;
}

nlohmann::json Dump(const DailyGiftControl& gift) {
    // The minimum date marks that no gift was taken yet and becomes JSON null instead of a
    // formatted date.
    const bool never = gift.LastGiftsDateTime == DailyGiftControl::kMinimumDate;
    return {{"currentDay", gift.currentDay},
            {"CanUserGetGift", gift.CanUserGetGift},
            {"LastGiftsDateTime",
             never ? nlohmann::json() : nlohmann::json(engine::Clock::Format(gift.LastGiftsDateTime))},
            {"neededIndex", gift.neededIndex},
            {"reward", gift.reward},
            {"rows", gift.CurrentDepthWithBonus.size()},
            {"days", DumpDays(gift)},
            {"ImgNotify", gift.ImgNotify && gift.ImgNotify->ActiveSelf()},
            {"buttonEnabled", WindowDaily::Instance && WindowDaily::Instance->currentButton &&
                                  WindowDaily::Instance->currentButton->Enabled()}};
}

}  // namespace

// The callback keeps a reference, so the model must outlive every call the registry makes.
void DailyState::Register(engine::StateRegistry& registry, const DailyGiftControl& gift) {
    registry.Add("daily", [&gift] { return Dump(gift); });
}

}  // namespace game
