/*
 * Registers two state sections, "offline" and "serverTime", each a callback that builds JSON from
 * live objects when it runs. Both hold references to the objects passed to Register, which must
 * outlive the callbacks. TextOf and Shown let the offline section cope with links that are still
 * null.
 */
#include "game/scene/OfflineState.h"

#include "engine/app/StateRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/GetTimeAndDate.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/economy/WindowOfflineEarning.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

std::string TextOf(const engine::Text* text) {
    return text ? text->text : std::string();
}

// Looks at the whole hierarchy, so an object whose own flag is on still counts as hidden under an
// inactive parent.
bool Shown(const engine::GameObject* object) {
    return object && object->ActiveInHierarchy();
}

}  // namespace

void OfflineState::Register(engine::StateRegistry& registry, const GetTimeAndDate& time,
                            const UpgradeButtonsControl& upgrades) {
    registry.Add("offline", [&time, &upgrades] {
        const engine::GameObject* cap = upgrades.OfflineEarningsMaximum;
        // With no cap object, capNote is JSON null; with an object but no Text on it, capNote is
        // an empty string, so a dump tells the two apart.
        return nlohmann::json{
            {"FirstLoad", time.FirstLoad},
            {"CurrentOfflineEarning", WindowOfflineEarning::CurrentOfflineEarning},
            {"currentMoneyPerSec", upgrades.currentMoneyPerSec},
            {"OfflineText", TextOf(upgrades.OfflineText)},
            {"capNote", cap ? nlohmann::json(TextOf(cap->Get<engine::Text>())) : nlohmann::json()},
            {"capNoteShown", Shown(cap)},
            {"collectShown", Shown(upgrades.OfflineEarningCloseButton)}};
    });
    registry.Add("serverTime", [&time] {
        return nlohmann::json{{"NowBeforeStart", engine::Clock::Format(time.NowBeforeStart)},
                              {"convertTime", time.convertTime},
                              {"acceptedReplies", time.acceptedReplies},
                              {"lastOutcome", time.lastOutcome}};
    });
}

}  // namespace game
