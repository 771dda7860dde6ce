#include "game/ui/GoBackOneStep.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/collection/MuseumControl.h"
#include "game/collection/NewFishPopUpControl.h"
#include "game/collection/WindowMuseum.h"
#include "game/rewards/WindowAchievements.h"
#include "game/run/PlayButton.h"
#include "game/services/InterstitialControl.h"
#include "game/services/RewardedControl.h"
#include "game/ui/UIControl.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace game {
namespace {

/// Entries whose back-key action is closing one window, and that window's id.
constexpr std::pair<const char*, const char*> kClosingEntries[] = {
    {"OpenAlertToQuitTheGame", "AlertToQuitTheGame"},
    {"OpenWindowRateUs", "WindowRateUs"},
    {"OpenNewFish", "NewFish"},
    {"OpenSettings", "Settings"},
    {"OpenNoInternetConnectionRateUs", "NoInternetConnection"},
    {"OpenNoInternetConnectionForBonuses", "NoInternetConnectionForBonuses"},
    {"OpenWindowLanguage", "Language"},
    {"DailyPrize", "DailyPrize"},
    {"OpenDaily", "Daily"},
};

}  // namespace

void GoBackOneStep::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GoBackOneStep::Add(const std::string& entry) {
    if (!Contains(entry)) ActionsWindows.push_back(entry);
}

void GoBackOneStep::Remove(const std::string& entry) {
    const auto found = std::find(ActionsWindows.begin(), ActionsWindows.end(), entry);
    if (found != ActionsWindows.end()) ActionsWindows.erase(found);
}

bool GoBackOneStep::AdvertisementShowing() {
    // A full-screen advertisement covers the game: the back key is not the game's while it shows.
    return (RewardedControl::Instance && RewardedControl::Instance->IsShowing()) ||
           (InterstitialControl::Instance && InterstitialControl::Instance->IsShowing());
}

bool GoBackOneStep::Contains(const std::string& entry) const {
    return std::find(ActionsWindows.begin(), ActionsWindows.end(), entry) != ActionsWindows.end();
}

void GoBackOneStep::Update() {
    const engine::Input* input = GetScene().GetServices().input;
    if (!input || !input->BackKeyDown() || AdvertisementShowing()) return;
    UIControl* windows = UIControl::Instance();
    if (ActionsWindows.empty() && !PlayButton::TapToPlay && windows) {
        windows->OpenWindow("AlertToQuitTheGame");
        Add("OpenAlertToQuitTheGame");
    }
    // Newest first; in the same frame, so a freshly opened alert's entry is consumed at once while
    // the alert, still opening, ignores the close request.
    for (auto entry = ActionsWindows.rbegin(); entry != ActionsWindows.rend(); ++entry)
        if (Perform(*entry)) return;
}

bool GoBackOneStep::Perform(const std::string& entry) {
    for (const auto& [name, window] : kClosingEntries) {
        if (entry != name) continue;
        if (UIControl* windows = UIControl::Instance()) windows->CloseWindow(window);
        Remove(name);
        // A species description shown over the museum gives the tabs back. `entry` is gone from the list now:
        // the table's name is what is still there to compare.
        if (std::string_view(name) == NewFishPopUpControl::kBackEntry &&
            !MuseumControl::ActivateColliders.Empty())
            MuseumControl::ActivateColliders.Invoke();
        return true;
    }
    // The museum and the achievements close through their own operations, which remove the entry.
    if (entry == WindowMuseum::kBackEntry && WindowMuseum::Instance) {
        WindowMuseum::Instance->CloseMuseums();
        return true;
    }
    if (entry == WindowAchievements::kBackEntry && WindowAchievements::Instance) {
        WindowAchievements::Instance->CloseAchievements();
        return true;
    }
    return false;
}

}  // namespace game
