/*
 * Runs three purchase lines from level tables: Awake reads the tables, LoadTextData puts the lines
 * at their saved levels, and a purchase moves one line up by one. A line's State indexes its
 * table, and the price stored at a level is what leaving that level costs. Buttons follow the
 * balance: the scoreboard raises CoinsUpdateAction and AreThereEnoughCoins compares prices, so
 * State has to be current before money is taken. A second path stores the time on going to the
 * background and turns the absence into an offline offer on return.
 */
#include "game/economy/UpgradeButtonsControl.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/sequence/Awaiters.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementData.h"
#include "game/core/CultureDateTime.h"
#include "game/core/CultureNumber.h"
#include "game/core/DataManagerScript.h"
#include "game/core/DecimalSeparators.h"
#include "game/core/GameDataScript.h"
#include "game/core/PropertyTypeForAchiev.h"
#include "game/core/SavedRange.h"
#include "game/economy/GetTimeAndDate.h"
#include "game/economy/OfflineOffer.h"
#include "game/economy/ScoreboardControl.h"
#include "game/economy/UpgradeTables.h"
#include "game/economy/WindowOfflineEarning.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFormat.h"
#include "game/rewards/AchievementManager.h"
#include "game/run/PlayButton.h"
#include "game/run/RodScript.h"
#include "game/services/InterstitialControl.h"
#include "game/services/PushNotifications.h"
#include "game/ui/GameEventArgs.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"
#include "sdk/analytics/Analytics.h"

#include <limits>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr const char* kButtonPressClip = "ButtonPress";
constexpr const char* kTutorialPointerClip = "ButtonUpgrade";
// Both steps are added to the rod on each fishing-line purchase, so three purchases raise either
// acceleration by about 0.9 and the braking distance by 3.
constexpr float kAccelerationStep = 0.3f;
constexpr float kBrakingDistanceStep = 1.0f;
// Offline income is paid for two hours away at most.
constexpr float kOfflineCapSeconds = static_cast<float>(OfflineOffer::kCapSeconds);
// A return from the background waits for the screen to settle before it offers anything.
constexpr float kReturnPause = 0.5f;

void SetText(engine::Text* target, const std::string& value) {
    if (target) target->text = value;
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

void PlayPress(engine::ClipPlayer* clip) {
    if (clip) clip->Play(kButtonPressClip);
}

// A saved level outside the table (an edited or older save) would index past the levels.
template <typename Levels>
int CheckedLevel(int saved, const Levels& levels, const char* what) {
    // With 12 levels last is 11, so a saved 15 becomes 11 and a saved -2 becomes 0. An empty table
    // gives -1, and the saved value is then returned unchanged because there is no level to move
    // it to.
    const int last = static_cast<int>(levels.size()) - 1;
    if (last < 0 || (saved >= 0 && saved <= last)) return saved;
    const int kept = saved < 0 ? 0 : last;
    engine::Log::Error(std::string("upgrades: saved ") + what + " level " + std::to_string(saved) +
                       " is outside the table; level " + std::to_string(kept) + " is used");
    return kept;
}

// The level a line is at, or null when its state is outside its table.
template <typename Level>
Level* LevelAt(std::vector<Level>& levels, int state) {
    if (state < 0 || static_cast<std::size_t>(state) >= levels.size()) return nullptr;
    return &levels[static_cast<std::size_t>(state)];
}

bool HasNextLevel(int state, std::size_t levels) {
    // The sign test has to come first: -1 converted to size_t and increased by one wraps to 0 and
    // would pass. With 12 levels, state 10 has a next level and 11 has none; an empty table has
    // none for any state.
    return state >= 0 && static_cast<std::size_t>(state) + 1 < levels;
}

}  // namespace

// A scene that ends frees its components without destroying them, and the language notification is
// class-wide: it must not keep calling a freed component.
UpgradeButtonsControl::~UpgradeButtonsControl() {
    Unsubscribe();
}

void UpgradeButtonsControl::Awake() {
    // Taken before the tables are read, because DecimalSeparator() below prefers the scoreboard's
    // separator. It may still be null here; Start tries again.
    scoreboard = ScoreboardControl::Instance;
    if (const engine::Resources* resources = GetScene().GetServices().resources) {
        UpgradeTables::ReadCoil(*resources, FishingLineArray);
        UpgradeTables::ReadHook(*resources, HookArray);
        UpgradeTables::ReadOfflineEarning(*resources, OfflineArray, DecimalSeparator());
    }
    AllOfUpdates = static_cast<int>(FishingLineArray.CurrInfo.size());
}

void UpgradeButtonsControl::Start() {
    // The scoreboard may have been created after this component.
    if (!scoreboard) scoreboard = ScoreboardControl::Instance;
    // The flag keeps a repeated Start from adding the handler twice and tells Unsubscribe whether
    // there is one to remove.
    if (scoreboard && !m_coinsSubscribed) {
        scoreboard->CoinsUpdateAction.Add(
            EventHandler::Bind<&UpgradeButtonsControl::AreThereEnoughCoins>(*this));
        m_coinsSubscribed = true;
    }
    // An id of 0 stands for "not registered", both here and in Unsubscribe.
    if (m_localizationListener == 0)
        m_localizationListener = LocalizationManager::OnChangeLocalization.Add([this] { UpdateText(); });
    UpdateText();
    if (DataManagerScript* manager = DataManagerScript::Instance()) {
        gameData = &manager->GameData;
        achievData = &manager->AchievData;
    }
    goBackOneStep = GoBackOneStep::Instance;
    getTimeAndDate = GetTimeAndDate::Instance;
    if (gameData && gameData->Tutorial)
        for (engine::GameObject* button : ActionButtonsGo)
            if (button) button->SetActive(false);
    if (achievData) {
        // One more than the purchases made; a reset of the levels keeps them, so only the next
        // purchase bounds them.
        const auto counter = [](int saved, const char* field) {
            // The upper bound is one below the largest int, which leaves room for the increment
            // made by the next purchase.
            return SavedRange::Clamped(saved, 1, std::numeric_limits<int>::max() - 1, field);
        };
        improveFishingLineIncreseNumber =
            counter(achievData->ImproveFishingLineIncreseNumber, "ImproveFishingLineIncreseNumber");
        improveHookIncreseNumber = counter(achievData->ImproveHookIncreseNumber, "ImproveHookIncreseNumber");
        improveOffline = counter(achievData->ImproveOffline, "ImproveOffline");
    }
    // The income is read only after the pause, so the sequence works with the value held when it
    // resumes, not the one held here.
    StartSequence(ChargeOfflineEarning(0.0f));
}

void UpgradeButtonsControl::OnApplicationPause(bool paused) {
    if (paused)
        GoToBackground();
    else
        StartSequence(ChargeOfflineEarning(kReturnPause));
}

void UpgradeButtonsControl::GoToBackground() {
    // From here on a return counts as a resumed session, which lets ChargeOfflineEarning honour
    // the advertisement flag.
    if (getTimeAndDate) getTimeAndDate->FirstLoad = false;
    const engine::Clock* clock = GetScene().GetServices().clock;
    engine::SettingsStore* settings = GetScene().GetServices().settings;
    // SecondsAway parses this text with the same culture tag, so the writing and reading sides
    // must change together.
    if (clock && settings)
        settings->SetString(kLastSessionKey, CultureDateTime::Format(clock->LocalNow(),
                                                                     CultureDateTime::DeviceTag(GetScene())));
    // The time is stored before this test, so an absence can be measured even when no record is
    // attached.
    if (!gameData) return;
    // The reminder quotes what two hours away would pay; the product is taken in single precision.
    gameData->CurrentMaxProfit = static_cast<double>(currentMoneyPerSec * kOfflineCapSeconds);
    // CurrentMaxProfit has to be in the record before the notifications are set up, since the
    // reminder quotes it. During the tutorial none are set up.
    if (!gameData->Tutorial && PushNotifications::Instance)
        PushNotifications::Instance->InitializeNotifications();
}

// Turns the time away into at most one offer. With no usable time, or after an advertisement, it
// ends early and leaves the balance display untouched; otherwise it finishes with a refresh
// whether or not an offer was shown.
engine::Sequence UpgradeButtonsControl::ChargeOfflineEarning(float pause) {
    co_await engine::Seconds(pause);
    const std::optional<std::int64_t> away = SecondsAway();
    if (!away) co_return;
    // Without a GetTimeAndDate component every run counts as a first load, so the advertisement
    // flag is not consulted.
    const bool firstLoad = !getTimeAndDate || getTimeAndDate->FirstLoad;
    InterstitialControl* interstitial = InterstitialControl::Instance;
    // The flag is used up by one return: it is cleared as it suppresses the offer, so the
    // following absence is considered normally.
    if (!firstLoad && interstitial && interstitial->DoNotShowOfflineProfit) {
        // The game was left for an advertisement, not by the player.
        interstitial->DoNotShowOfflineProfit = false;
        co_return;
    }
    if (const std::optional<OfflineOffer> offer = OfflineOffer::For(*away, currentMoneyPerSec, firstLoad)) {
        // Amount and text are set before the window opens, and also when the offer ends up not
        // being shown.
        WindowOfflineEarning::CurrentOfflineEarning = offer->amount;
        SetText(OfflineText, ScoreboardControl::Money(offer->amount));
        // An offer that cannot be shown now is dropped; the next absence counts afresh.
        if ((!goBackOneStep || goBackOneStep->ActionsWindows.empty()) && !PlayButton::TapToPlay) {
            ShowOffer(*offer);
            // Cleared only once an offer has been shown. If something else was on screen, the
            // first load stays pending until GoToBackground clears it.
            if (getTimeAndDate && firstLoad) getTimeAndDate->FirstLoad = false;
        }
    }
    // Raises the balance event again, which makes AreThereEnoughCoins re-evaluate the buttons.
    if (scoreboard) scoreboard->RefreshUI();
}

std::optional<std::int64_t> UpgradeButtonsControl::SecondsAway() const {
    const engine::Clock* clock = GetScene().GetServices().clock;
    const engine::SettingsStore* settings = GetScene().GetServices().settings;
    // A missing key is an ordinary case, such as a game that has never been in the background, so
    // it ends without the warning given for unreadable text.
    if (!clock || !settings || !settings->HasKey(kLastSessionKey)) return std::nullopt;
    const std::string stored = settings->GetString(kLastSessionKey);
    const std::optional<std::int64_t> left =
        CultureDateTime::Parse(stored, CultureDateTime::DeviceTag(GetScene()));
    if (!left) {
        // The stored text is cut to the longest length a date-time may have, so a damaged setting
        // cannot flood the log.
        engine::Log::Warning(std::string("upgrades: settings \"") + kLastSessionKey + "\" = \"" +
                             stored.substr(0, CultureDateTime::kMaxTextLength) +
                             "\" is not a date-time of culture \"" + CultureDateTime::DeviceTag(GetScene()) +
                             "\"; no offline earnings");
        return std::nullopt;
    }
    // Left at 10:00 and back at 11:30 gives 5400. The difference is not bounded here: a clock set
    // back gives a negative number, which goes on to OfflineOffer::For as it is.
    return clock->LocalNow() - *left;
}

void UpgradeButtonsControl::ShowOffer(const OfflineOffer& offer) {
    // Switched in both directions, because an earlier capped offer may have left the note visible.
    if (OfflineEarningsMaximum) OfflineEarningsMaximum->SetActive(offer.capped);
    if (UIControl* windows = UIControl::Instance()) windows->OpenWindow(WindowOfflineEarning::kId);
    if (OfflineEarningCloseButton) OfflineEarningCloseButton->SetActive(true);
    if (goBackOneStep) goBackOneStep->Add(WindowOfflineEarning::kBackEntry);
}

void UpgradeButtonsControl::OnApplicationQuit() {
    Unsubscribe();
}

void UpgradeButtonsControl::OnDestroy() {
    Unsubscribe();
}

// May run several times, from quitting, OnDestroy and the destructor: the id and the flag are
// reset, so later calls find nothing to remove.
void UpgradeButtonsControl::Unsubscribe() {
    if (m_localizationListener != 0) {
        LocalizationManager::OnChangeLocalization.Remove(m_localizationListener);
        m_localizationListener = 0;
    }
    // A scoreboard freed before us has cleared its instance; then there is nothing left to leave.
    if (m_coinsSubscribed && scoreboard && ScoreboardControl::Instance == scoreboard)
        scoreboard->CoinsUpdateAction.Remove(
            EventHandler::Bind<&UpgradeButtonsControl::AreThereEnoughCoins>(*this));
    m_coinsSubscribed = false;
}

// Works in a fixed order: levels and finished flags first, then the announcements, the balance
// refresh, the localized texts and finally the prices. Corrected levels are kept only in the
// lines; the record holds the saved number until the next purchase writes it.
void UpgradeButtonsControl::LoadTextData(GameDataScript& loadedData) {
    gameData = &loadedData;
    FishingLineArray.State =
        CheckedLevel(loadedData.fishingLineState, FishingLineArray.CurrInfo, "fishing line");
    HookArray.State = CheckedLevel(loadedData.hookState, HookArray.CurrInfo, "hook");
    OfflineArray.State = CheckedLevel(loadedData.offlineEarningState, OfflineArray.ArrOfflineData, "offline");
    // A saved level at or beyond the end of the table (a damaged save, or a table made shorter) stands at
    // the last level, with nothing left to buy.
    FishingLineArray.AllProductsBuyed =
        loadedData.fishingLineProductsBuyed ||
        !HasNextLevel(FishingLineArray.State, FishingLineArray.CurrInfo.size());
    HookArray.AllProductsBuyed =
        loadedData.hookProductsBuyed || !HasNextLevel(HookArray.State, HookArray.CurrInfo.size());
    OfflineArray.AllProductsBuyed = loadedData.offlineProductsBuyed ||
                                    !HasNextLevel(OfflineArray.State, OfflineArray.ArrOfflineData.size());

    // Must precede the balance refresh below: Announce marks the current level done, and
    // AreThereEnoughCoins passes over a line or hook level that is not, leaving its button as it
    // was.
    Announce(FishingLineArray);
    Announce(HookArray);

    // The first display of the balance; its notification also sets the line and hook buttons.
    if (scoreboard) scoreboard->RefreshUI();
    // Fills localizedTextForImproved, which the branches below show for finished lines.
    UpdateText();

    if (FishingLineArray.AllProductsBuyed) {
        SetText(FishingLineDescr, localizedTextForImproved);
        // The balance handler skips finished lines, so nothing else would switch this button off
        // after loading.
        SetInteractable(FishingLineArray.Button, false);
    } else {
        SetText(FishingLineDescr, ScoreboardControl::Money(FishingLineArray.Current().CurrentCost));
    }
    if (HookArray.AllProductsBuyed) {
        SetText(HookDescr, localizedTextForImproved);
        SetInteractable(HookArray.Button, false);
    } else {
        SetText(HookDescr, ScoreboardControl::Money(HookArray.Current().CurrentCost));
    }

    OfflineData::OfflineStruct* offline = LevelAt(OfflineArray.ArrOfflineData, OfflineArray.State);
    // An empty table has no level and therefore pays nothing.
    currentMoneyPerSec = offline ? offline->MoneyPerSec : 0.0f;
    if (OfflineArray.AllProductsBuyed) {
        SetText(OfflineDescr, localizedTextForImproved);
        RefillIncomeText();
        SetInteractable(OfflineArray.Button, false);
    } else {
        if (offline) offline->done = true;
        SetText(OfflineDescr, ScoreboardControl::Money(offline ? offline->UpgradeCost : 0.0));
        RefillIncomeText();
    }
}

void UpgradeButtonsControl::Announce(ArrayInfo& line) {
    // Sends the same kind of record as a purchase does, so subscribers take over a loaded ability
    // just as they take a bought one; TypeFish tells them which line it belongs to.
    if (!ProductToImprove.Empty())
        ProductToImprove.Raise(
            this, GameEventArgs("TypeFish", IntParam(line.Current().Ability), ObjectParam(line.TypeFish)));
    if (ArrayInfo::Info* level = LevelAt(line.CurrInfo, line.State)) level->done = true;
}

// Only finished lines get their price text rewritten, since prices carry no words to translate.
// The strings are fetched before RefillIncomeText and the lines after it, which read the cached
// copies.
void UpgradeButtonsControl::UpdateText() {
    ShowLineValue(FishingLineArray, FishingLineDepth);
    ShowLineValue(HookArray, HookDepth);
    localizedTextForImproved = LocalizationManager::GetTextByKey("game_improved");
    localizedTextForOffline = LocalizationManager::GetTextByKey("game_per_sec");
    RefillIncomeText();
    if (FishingLineArray.AllProductsBuyed) SetText(FishingLineDescr, localizedTextForImproved);
    if (HookArray.AllProductsBuyed) SetText(HookDescr, localizedTextForImproved);
    if (OfflineArray.AllProductsBuyed) SetText(OfflineDescr, localizedTextForImproved);
}

void UpgradeButtonsControl::ShowLineValue(ArrayInfo& line, engine::Text* valueText) {
    // The line is recognised by its address, so the parameter must refer to the member itself; a
    // copy of HookArray would be treated as the fishing line.
    const bool isHook = &line == &HookArray;
    std::string& cached = isHook ? localizedTextForHook : localizedTextForFishinLine;
    // A template reading "{0} m" with an ability of 30 would give "30 m".
    cached = TextFormat::ReplaceAll(LocalizationManager::GetTextByKey(isHook ? "game_pieces" : "game_meters"),
                                    "{0}", std::to_string(line.Current().Ability));
    SetText(valueText, cached);
}

void UpgradeButtonsControl::RefillIncomeText() {
    const OfflineData::OfflineStruct* level = LevelAt(OfflineArray.ArrOfflineData, OfflineArray.State);
    // Shown per minute; the product stays a float, as the income is one.
    const float perMinute = (level ? level->MoneyPerSec : 0.0f) * 60.0f;
    // An income of 25 per second makes 1500 per minute, shown as "$1.5K/" followed by the cached
    // unit text.
    SetText(OfflineProfit,
            ScoreboardControl::Money(static_cast<double>(perMinute)) + "/" + localizedTextForOffline);
}

// Reached through the scoreboard's RefreshUI, including the one inside a purchase, so it must read
// the lines' present State and not values remembered from earlier.
void UpgradeButtonsControl::AreThereEnoughCoins(EventHandler::Sender /*sender*/, const GameEventArgs& e) {
    const double* balance = e.ObjectAs<double>();
    if (!balance) {
        engine::Log::Error("UpgradeButtonsControl: a balance notification \"" + e.type +
                           "\" without a balance");
        return;
    }
    // A price equal to the balance is enough, which matches ReduceOrIncreaseMoney: it refuses only
    // a cost above the balance. With 500 coins and a price of 500 the button is on, and buying
    // leaves 0.
    for (ArrayInfo* line : {&FishingLineArray, &HookArray}) {
        const ArrayInfo::Info* level = LevelAt(line->CurrInfo, line->State);
        if (line->State != static_cast<int>(line->CurrInfo.size()) && !line->AllProductsBuyed && level &&
            level->done)
            SetInteractable(line->Button, *balance >= level->CurrentCost);
    }
    if (OfflineArray.State == static_cast<int>(OfflineArray.ArrOfflineData.size()) ||
        OfflineArray.AllProductsBuyed)
        return;
    // Offline compares with the scoreboard's own balance, the same number RefreshUI puts into the
    // event; without a scoreboard the button goes off.
    if (const OfflineData::OfflineStruct* level = LevelAt(OfflineArray.ArrOfflineData, OfflineArray.State))
        SetInteractable(OfflineArray.Button, scoreboard && scoreboard->ScoreTotalMoney >= level->UpgradeCost);
}

// Expects the step to be affordable: the price is not compared with the balance here, as
// AreThereEnoughCoins controls the button. Raises the level first, then takes the money, announces
// the new ability and updates the texts.
void UpgradeButtonsControl::ImproveFishingLine(int i) {
    if (i != 0 && i != 1) {
        engine::Log::Error("UpgradeButtonsControl: no upgrade line " + std::to_string(i));
        return;
    }
    ArrayInfo& line = i == 0 ? FishingLineArray : HookArray;
    // The button is off once the last level is reached; a call past it has no step to buy.
    if (line.AllProductsBuyed || !HasNextLevel(line.State, line.CurrInfo.size())) return;

    currentArray = &line;
    if (i == 0) {
        currentDescr = FishingLineDescr;
        currentDepth = FishingLineDepth;
        if (Rod) {
            Rod->AccelerationBottom += kAccelerationStep;
            Rod->AccelerationTop += kAccelerationStep;
            Rod->DesiredBrakingDistance += kBrakingDistanceStep;
            // The record receives the resulting rod values, not the number of steps, so they need
            // no recalculation from the level.
            if (gameData) {
                gameData->accelerationBottom = Rod->AccelerationBottom;
                gameData->accelerationTop = Rod->AccelerationTop;
                gameData->requiredDistance = Rod->DesiredBrakingDistance;
            }
        }
        // Reported before the increment: the counter is one ahead of the purchases made, so the
        // first purchase reports 1 and leaves 2 for the next.
        AchievementManager::SetValue(PropertyTypeForAchiev::ImproveFishingLine,
                                     improveFishingLineIncreseNumber);
        ++improveFishingLineIncreseNumber;
        if (achievData) achievData->ImproveFishingLineIncreseNumber = improveFishingLineIncreseNumber;
    } else {
        currentDescr = HookDescr;
        currentDepth = HookDepth;
        AchievementManager::SetValue(PropertyTypeForAchiev::ImproveHook, improveHookIncreseNumber);
        ++improveHookIncreseNumber;
        if (achievData) achievData->ImproveHookIncreseNumber = improveHookIncreseNumber;
    }

    // Buying either the line or the hook ends the tutorial; ImproveOfflineEarnings leaves it
    // alone.
    if (gameData && gameData->Tutorial) {
        if (TutorialPointerAnim && TutorialPointerAnim->IsPlaying(kTutorialPointerClip))
            TutorialPointerAnim->Stop();
        if (TutorialPointer) TutorialPointer->SetActive(false);
        gameData->Tutorial = false;
    }

    // Read before State moves. With prices 100 and 250 at levels 0 and 1, leaving level 0 costs
    // 100; after the increment this would read 250.
    const double cost = line.Current().CurrentCost;
    ++line.State;
    // HasNextLevel has already shown that State + 1 lies inside the table, so the pointer needs no
    // null test.
    ArrayInfo::Info& reached = *LevelAt(line.CurrInfo, line.State);
    // Set before the payment, because the payment's balance event tests the button against this
    // level and ignores one that is not done.
    reached.done = true;
    PlayPress(line.AnimButton);

    // The refresh this triggers already sees the new State, so the button is judged by the next
    // price and not by the one just paid.
    if (scoreboard) scoreboard->ReduceOrIncreaseMoney(cost, '-');
    if (gameData) (i == 0 ? gameData->fishingLineState : gameData->hookState) = line.State;

    if (!ProductToImprove.Empty())
        ProductToImprove.Raise(
            this, GameEventArgs("TypeFish", IntParam(reached.Ability), ObjectParam(line.TypeFish)));

    if (!HasNextLevel(line.State, line.CurrInfo.size())) {
        const std::string ability = std::to_string(reached.Ability);
        if (i == 0)
            SetText(currentDepth, ability + " M");
        else
            ShowLineValue(line, currentDepth);
        // For these two lines an event is logged only on reaching the last level, unlike the
        // offline line, which logs each purchase.
        if (analytics) {
            if (i == 0)
                analytics->LogEvent("bobbin_lvl_completed", "bobbin_lvl", ability);
            else
                analytics->LogEvent("hook_lvl_completed", "hook_lvl", ability);
        }
        // Has to follow the payment: AllProductsBuyed was still false during its balance event, so
        // the handler may just have switched the button on.
        SetInteractable(line.Button, false);
        SetText(currentDescr, localizedTextForImproved);
        // From now on the balance handler leaves this button alone, and further calls return at
        // the top.
        line.AllProductsBuyed = true;
        if (gameData) (i == 0 ? gameData->fishingLineProductsBuyed : gameData->hookProductsBuyed) = true;
    } else {
        SetText(currentDescr, ScoreboardControl::Money(reached.CurrentCost));
        ShowLineValue(line, currentDepth);
    }
}

// Follows the same sequence as ImproveFishingLine, with the affordability again left to the
// button, but raises no ProductToImprove.
void UpgradeButtonsControl::ImproveOfflineEarnings() {
    if (OfflineArray.AllProductsBuyed ||
        !HasNextLevel(OfflineArray.State, OfflineArray.ArrOfflineData.size()))
        return;

    AchievementManager::SetValue(PropertyTypeForAchiev::ImproveOffline, improveOffline);
    ++improveOffline;
    if (achievData) achievData->ImproveOffline = improveOffline;

    // The price of the level being left, so it is copied before the increment.
    const double cost = LevelAt(OfflineArray.ArrOfflineData, OfflineArray.State)->UpgradeCost;
    ++OfflineArray.State;
    if (scoreboard) scoreboard->ReduceOrIncreaseMoney(cost, '-');
    if (gameData) gameData->offlineEarningState = OfflineArray.State;
    PlayPress(OfflineArray.AnimButton);
    OfflineData::OfflineStruct& reached = *LevelAt(OfflineArray.ArrOfflineData, OfflineArray.State);
    reached.done = true;

    // ChargeOfflineEarning and GoToBackground calculate with this copy, while RefillIncomeText
    // reads the table, so both must reflect the same level.
    currentMoneyPerSec = reached.MoneyPerSec;
    if (gameData) gameData->currentMoneyPerSec = reached.MoneyPerSec;
    if (HasNextLevel(OfflineArray.State, OfflineArray.ArrOfflineData.size())) {
        SetText(OfflineDescr, ScoreboardControl::Money(reached.UpgradeCost));
        RefillIncomeText();
    } else {
        SetText(OfflineDescr, localizedTextForImproved);
        RefillIncomeText();
        OfflineArray.AllProductsBuyed = true;
        if (gameData) gameData->offlineProductsBuyed = true;
        // Comes after the payment for the same reason as in ImproveFishingLine: its balance event
        // could still enable the button.
        SetInteractable(OfflineArray.Button, false);
    }

    if (analytics)
        analytics->LogEvent("farm_lvl_completed", "farm_lvl",
                            CultureNumber::Float(reached.MoneyPerSec, DecimalSeparator()));
}

// Awake uses it to read the offline table and ImproveOfflineEarnings to write the reported income.
char UpgradeButtonsControl::DecimalSeparator() const {
    // Without a scoreboard the device's first language decides, as it does for the scoreboard.
    return scoreboard ? scoreboard->DecimalSeparator : DecimalSeparators::ForDevice(GetScene());
}

}  // namespace game
