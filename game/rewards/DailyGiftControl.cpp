/*
 * Runs the seven-day gift cycle, from deciding whether a gift is due to recording that it was
 * paid. Once there is a connection, Update starts a single time request, and the CheckTimeForDaily
 * event leads to CheckRewardedDay, which compares the dates of today and of the last gift. A claim
 * passes through GiftsType, which picks the amount, and CheckIfCanUserGetGift, which moves the
 * cycle on and opens the prize window. AddCoins then pays, stamps the date and saves. currentDay
 * counts from 0 and already points to the next gift once one is claimed.
 */
#include "game/rewards/DailyGiftControl.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/CultureDateTime.h"
#include "game/core/DataManagerScript.h"
#include "game/core/DecimalSeparators.h"
#include "game/economy/GetTimeAndDate.h"
#include "game/economy/ScoreboardControl.h"
#include "game/rewards/DailyRewardTable.h"
#include "game/rewards/WindowDailyPrize.h"
#include "game/services/CheckInternetConnection.h"

namespace game {

void DailyGiftControl::Awake() {
    Instance = this;
}

void DailyGiftControl::Start() {
    if (!getTimeAndDate) getTimeAndDate = GetTimeAndDate::Instance;
    if (!gameDataScript)
        if (DataManagerScript* manager = DataManagerScript::Instance()) gameDataScript = &manager->GameData;
    if (!scoreboardControl) scoreboardControl = ScoreboardControl::Instance;
    // The table and the saved state are read before the listener is added, because
    // CheckRewardedDay works on the loaded day and date.
    ReadDaily();
    Load();
    if (getTimeAndDate)
        m_timeListener = getTimeAndDate->CheckTimeForDaily.Add([this] { CheckRewardedDay(); });
    ChangeInteractableButtons();
}

// The listener captures this object and so has to be removed with it. Comparing with the current
// Instance keeps the stored pointer from being used after its object has been replaced or cleared.
void DailyGiftControl::OnDestroy() {
    if (getTimeAndDate && GetTimeAndDate::Instance == getTimeAndDate)
        getTimeAndDate->CheckTimeForDaily.Remove(m_timeListener);
    if (Instance == this) Instance = nullptr;
}

std::string DailyGiftControl::CultureTag() const {
    return CultureDateTime::DeviceTag(GetScene());
}

void DailyGiftControl::Load() {
    const engine::SettingsStore* settings = GetScene().GetServices().settings;
    if (!settings) return;
    const int stored = settings->GetInt(kCurrentDayKey, 0);
    // The stored day is later used as an index into the buttons and coins, so a value such as 7 or
    // -1 is replaced by 0.
    if (stored >= 0 && stored < kDays) {
        currentDay = stored;
    } else {
        engine::Log::Warning(std::string("settings: ") + kCurrentDayKey + " " + std::to_string(stored) +
                             " is not a day of the cycle (0 to 6); the cycle starts at day 1");
        currentDay = 0;
    }
    if (!settings->HasKey(kLastGiftKey)) return;
    const std::string text = settings->GetString(kLastGiftKey);
    // Save wrote this text in the device's culture of that time. If the culture has changed since,
    // the text may no longer parse.
    if (const auto date = CultureDateTime::Parse(text, CultureTag())) {
        LastGiftsDateTime = *date;
    } else {
        engine::Log::Warning(std::string("settings: ") + kLastGiftKey + " \"" +
                             text.substr(0, CultureDateTime::kMaxTextLength) +
                             "\" is not a date-time of culture \"" + CultureTag() +
                             "\"; no gift is on record");
    }
}

void DailyGiftControl::Update() {
    // Set once the time request has been started, so there is one request per component. While
    // offline it stays false, and the check is repeated every frame until a connection appears.
    if (tempBool) return;
    if (!CheckInternetConnection::IsConnectionAvailable) {
        CanUserGetGift = false;
        ShowNotify(false);
        return;
    }
    if (!getTimeAndDate) return;
    StartSequence(getTimeAndDate->GetTimeFromServer());
    tempBool = true;
}

// Rounds down to whole days, also before zero: 86399 gives 0, 86400 gives 1 and -1 gives -1. Plain
// division would put -1 on day 0 as well and merge two dates.
std::int64_t DailyGiftControl::DateOf(std::int64_t seconds) {
    constexpr std::int64_t kDay = 86400;
    return seconds >= 0 ? seconds / kDay : -((-seconds + kDay - 1) / kDay);
}

// Calendar dates count, not elapsed hours: a gift taken at 23:59 allows the next one at 00:01.
void DailyGiftControl::CheckRewardedDay() {
    if (!getTimeAndDate) return;
    const std::int64_t today = DateOf(getTimeAndDate->NowBeforeStart);
    const std::int64_t last = DateOf(LastGiftsDateTime);
    if (last == today - 1) {
        CanUserGetGift = true;
        ShowNotify(true);
    } else if (last == today) {
        CanUserGetGift = false;
        ShowNotify(false);
        // The claim has already moved currentDay on, so today's button is the one before it. After
        // the seventh day currentDay is 0 and there is no such button.
        if (currentDay > 0 && currentDay <= static_cast<int>(DailyButtons.size()))
            DailyButtons[static_cast<std::size_t>(currentDay - 1)]->interactable = false;
    } else {
        // A missed day or no gift ever: the cycle starts again; it is stored with the next claim.
        currentDay = 0;
        CanUserGetGift = true;
        ShowNotify(true);
    }
    ChangeInteractableButtons();
}

// Switches the mark only when its state really changes.
void DailyGiftControl::ShowNotify(bool shown) {
    if (ImgNotify && ImgNotify->ActiveSelf() != shown) ImgNotify->SetActive(shown);
}

// Without the table the list of rows is not filled, and GiftsType then finds no row and gives
// nothing.
void DailyGiftControl::ReadDaily() {
    const engine::Resources* resources = GetScene().GetServices().resources;
    const std::optional<std::string> text = resources ? resources->LoadText(pathToDailyRew) : std::nullopt;
    if (!text) {
        engine::Log::Error("csv fille NULL");
        return;
    }
    CurrentDepthWithBonus = DailyRewardTable::Parse(*text, DecimalSeparators::ForDevice(GetScene()));
}

// The current depth selects the row and the day selects the amount within it. The amount is stored
// in reward before the claim, because CheckIfCanUserGetGift shows it and hands it to the prize
// window.
void DailyGiftControl::GiftsType(DailyItems day) {
    const float depth = gameDataScript ? static_cast<float>(gameDataScript->currDepthDefault) : 0.0f;
    const int row = DailyRewardTable::ChooseRow(CurrentDepthWithBonus, depth);
    if (row < 0) {
        engine::Log::Warning(std::string(pathToDailyRew) + " holds no row; no gift can be given");
        return;
    }
    neededIndex = row;
    reward = CurrentDepthWithBonus[static_cast<std::size_t>(row)].RewardFor(day);
    if (CanUserGetGift) CheckIfCanUserGetGift(day);
}

engine::Vec2 DailyGiftControl::CoinSize(DailyItems day) {
    if (day == DailyItems::SevenDay) return {338.0f, 248.0f};
    if (day == DailyItems::FiveDay || day == DailyItems::SixDay) return {182.0f, 130.0f};
    return {90.0f, 74.0f};
}

// Takes the index counted from 0, while CoinSize takes the day: index 6 is the seventh day, and 4
// and 5 are the fifth and sixth. Both functions have to keep the same three groups.
const char* DailyGiftControl::CoinClip(int index) {
    if (index == 6) return "interactiveImgInDaily-big";
    if (index == 4 || index == 5) return "interactiveImgInDaily-average";
    return "interactiveImgInDaily-small";
}

void DailyGiftControl::CheckIfCanUserGetGift(DailyItems day) {
    // The index is kept before currentDay moves on, so the coin, picture and button below belong
    // to the day being claimed.
    const auto k = static_cast<std::size_t>(currentDay);
    if (k < LoopCoins.size()) {
        LoopCoins[k]->Stop();
        if (auto* rect = LoopCoins[k]->GetGameObject().Get<engine::UIRect>()) rect->size = CoinSize(day);
    }
    if (k < AllminiatureImg.size()) AllminiatureImg[k]->SetActive(true);
    if (k < DailyButtons.size()) DailyButtons[k]->interactable = false;
    // After index 6 the cycle returns to 0. The new day is not stored yet; that happens in
    // AddCoins.
    currentDay = currentDay + 1 == kDays ? 0 : currentDay + 1;
    if (DailyPrizeText) DailyPrizeText->text = ScoreboardControl::Money(reward);
    // Handed over through a static member, so it has to be set before the window opens.
    WindowDailyPrize::CurrentDailyPrize = reward;
    // Taken: no second tap may claim again before the coins have arrived.
    CanUserGetGift = false;
    if (WindowDailyPrizeScript) WindowDailyPrizeScript->OpenDailyPrize();
}

void DailyGiftControl::AddCoins(double amount) {
    if (scoreboardControl) scoreboardControl->ReduceOrIncreaseMoney(amount, '+');
    // The stamp comes from the same clock that CheckRewardedDay reads, so the check below finds
    // today's date and closes the gift. It must be set before Save, which writes it out.
    if (getTimeAndDate) LastGiftsDateTime = getTimeAndDate->NowBeforeStart;
    Save();
    CanUserGetGift = false;
    CheckRewardedDay();
}

// The day and the date are written together, since CheckRewardedDay needs both to decide where the
// cycle stands.
void DailyGiftControl::Save() {
    engine::SettingsStore* settings = GetScene().GetServices().settings;
    if (!settings) return;
    settings->SetInt(kCurrentDayKey, currentDay);
    settings->SetString(kLastGiftKey, CultureDateTime::Format(LastGiftsDateTime, CultureTag()));
}

void DailyGiftControl::ChangeInteractableButtons() {
    for (std::size_t b = 0; b < DailyButtons.size(); ++b) {
        engine::Button* button = DailyButtons[b];
        const auto index = static_cast<int>(b);
        // Each button is switched off first and then back on if its day has come. With currentDay
        // 2 and a gift due, buttons 0 and 1 are enabled but not clickable, button 2 is clickable
        // and plays its coin, and 3 to 6 stay off. Without a gift due, button 2 stays off too.
        button->SetEnabled(false);
        if (index == currentDay && CanUserGetGift) {
            button->SetEnabled(true);
            button->interactable = true;
            if (b < LoopCoins.size()) LoopCoins[b]->Play(CoinClip(index));
        } else if (index < currentDay) {
            button->SetEnabled(true);
            button->interactable = false;
        }
    }
}

}  // namespace game
