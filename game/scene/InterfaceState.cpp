/*
 * Publishes live interface state as JSON sections in a StateRegistry. Register only stores
 * callbacks; each one builds its JSON when it is called, so the values are those of that moment.
 * The sell dialog and the upgrades are read from the objects passed in, while money and ads go
 * through Instance pointers that may be null. The helpers turn missing controls and texts into
 * null, false or empty values.
 */
#include "game/scene/InterfaceState.h"

#include "engine/app/StateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/DialogCaughtFishControl.h"
#include "game/economy/ScoreboardControl.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/InterstitialControl.h"
#include "game/services/RewardedControl.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

std::string TextOf(const engine::Text* text) {
    return text ? text->text : std::string();
}

nlohmann::json DumpButton(const engine::Button* button) {
    if (!button) return nullptr;
    return {{"interactable", button->interactable}, {"enabled", button->Enabled()}};
}

// A missing button gives false for "interactable", the same as a button that is switched off, and
// a missing text gives an empty string, so a line has the same five fields whatever is wired.
nlohmann::json DumpLine(int state, bool allBought, const engine::Button* button, const engine::Text* price,
                        const engine::Text* value) {
    return {{"State", state},
            {"AllProductsBuyed", allBought},
            {"interactable", button && button->interactable},
            {"price", TextOf(price)},
            {"value", TextOf(value)}};
}

nlohmann::json DumpUpgrades(const UpgradeButtonsControl& upgrades) {
    const ArrayInfo& line = upgrades.FishingLineArray;
    const ArrayInfo& hook = upgrades.HookArray;
    const OfflineData& offline = upgrades.OfflineArray;
    return {{"line", DumpLine(line.State, line.AllProductsBuyed, line.Button, upgrades.FishingLineDescr,
                              upgrades.FishingLineDepth)},
            {"hook", DumpLine(hook.State, hook.AllProductsBuyed, hook.Button, upgrades.HookDescr,
                              upgrades.HookDepth)},
            {"offline", DumpLine(offline.State, offline.AllProductsBuyed, offline.Button,
                                 upgrades.OfflineDescr, upgrades.OfflineProfit)}};
}

nlohmann::json DumpSellDialog(const DialogCaughtFishControl& dialog) {
    // Index 0 is dumped as the sell button and index 1 as the video button, so InteractionButtons
    // must hold both slots before this runs. A null in either slot becomes JSON null.
    return {{"costAllfish", dialog.costAllfish},
            {"priceMultiplier", dialog.priceMultiplier},
            {"attemptsToSeeAds", dialog.attemptsToSeeAds},
            {"clickDoubleReward", dialog.clickDoubleReward},
            {"pressButton", dialog.pressButton},
            {"sellButton", DumpButton(dialog.InteractionButtons[0])},
            {"videoButton", DumpButton(dialog.InteractionButtons[1])}};
}

// One template serves both ad controls, which need only IsLoaded and IsShowing; a null control
// becomes JSON null.
template <typename Control>
nlohmann::json DumpAd(const Control* control) {
    if (!control) return nullptr;
    return {{"loaded", control->IsLoaded()}, {"showing", control->IsShowing()}};
}

}  // namespace

// The lambdas capture `upgrades` and `sellDialog` by reference, so both objects must outlive any
// call of their sections.
void InterfaceState::Register(engine::StateRegistry& registry, const UpgradeButtonsControl& upgrades,
                              const DialogCaughtFishControl& sellDialog) {
    registry.Add("money", [] {
        const ScoreboardControl* money = ScoreboardControl::Instance;
        // Both returns spell out nlohmann::json, since a lambda without a declared return type
        // needs the same type from each return. Without a scoreboard the section is null.
        if (!money) return nlohmann::json();
        return nlohmann::json{{"ScoreTotalMoney", money->ScoreTotalMoney},
                              {"text", TextOf(money->MoneyText)}};
    });
    registry.Add("sellDialog", [&sellDialog] { return DumpSellDialog(sellDialog); });
    registry.Add("upgrades", [&upgrades] { return DumpUpgrades(upgrades); });
    registry.Add("ads", [] {
        return nlohmann::json{{"interstitial", DumpAd(InterstitialControl::Instance)},
                              {"rewarded", DumpAd(RewardedControl::Instance)}};
    });
    registry.Add("localization", [] { return LocalizationManager::Localization(); });
}

}  // namespace game
