/*
 * Takes a JSON snapshot of the achievements without changing them. Dump joins three sources: the
 * manager's data, one entry per achievement; the window's rows as they stand on screen; and the
 * icon's animation tracks. The manager and the window are reached through their Instance pointers,
 * and either may be absent.
 */
#include "game/scene/AchievementState.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/core/AchievementData.h"
#include "game/rewards/AchievementControl.h"
#include "game/rewards/AchievementItem.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/WindowAchievements.h"
#include "game/scene/TrackState.h"

namespace game {
namespace {

nlohmann::json DumpEntry(const AchievementData::AchievementDataProperties& entry) {
    // Counts the leading tiers whose reward was taken: flags true, true, false give tier 2, and
    // the values below then come from the third tier.
    std::size_t tier = 0;
    while (tier < entry.NumberOfUpdates.size() && entry.NumberOfUpdates[tier].PickUpTheReward) ++tier;
    const bool done = tier == entry.NumberOfUpdates.size();
    // Past the last tier there is nothing to point at, so value and neededValue become 0 and
    // claimable false. An entry without tiers ends up here at once.
    const AchievementData::PropData* current = done ? nullptr : &entry.NumberOfUpdates[tier];
    return {
        {"kind", static_cast<int>(entry.PropertyType)}, {"tier", tier},
        {"value", current ? current->Progress : 0},     {"neededValue", current ? current->NeededValue : 0},
        {"claimable", current && current->Unlocked},    {"claimed", done},
        {"completed", entry.AchievementCompleted}};
}

nlohmann::json DumpRows() {
    const WindowAchievements* window = WindowAchievements::Instance;
    nlohmann::json rows = nlohmann::json::array();
    // Without a window or its control the result is an empty array, not null.
    if (!window || !window->AchievementControl) return rows;
    for (const AchievementItem* row : window->AchievementControl->AchievementItem) {
        const engine::UIRect* rect = row->GetGameObject().Get<engine::UIRect>();
        // Position is the rectangle's centre and y grows downwards: a centre at 100 with a height
        // of 40 gives a top edge of 80.
        rows.push_back({{"shown", row->GetGameObject().ActiveSelf()},
                        {"claimMark", row->ClaimText && row->ClaimText->ActiveSelf()},
                        {"progress", row->CurrentProgress ? row->CurrentProgress->fillAmount : 0.0f},
                        {"top", rect ? rect->position.y - rect->size.y / 2.0f : 0.0f}});
    }
    return rows;
}

}  // namespace

nlohmann::json AchievementState::Dump() {
    const AchievementManager* manager = AchievementManager::Instance;
    // The whole section is null until the manager has its data.
    if (!manager || !manager->achievData) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (const AchievementData::AchievementDataProperties& entry : manager->achievData->AchievementDataProp)
        list.push_back(DumpEntry(entry));
    // The announcement is the inverse of the stored viewed flag, and the button's mark reads false
    // when there is no window.
    return {{"list", list},
            {"iconAnimation", manager->iconAnimation},
            {"iconTracks", TrackState::Dump(manager->animationState, {AchievementManager::kActiveTrack,
                                                                      AchievementManager::kAlertTrack,
                                                                      AchievementManager::kIdleTrack})},
            {"announced", !manager->achievData->AchievementWindowViewed},
            {"countCompletedAchiev", manager->countCompletedAchiev},
            {"rows", DumpRows()},
            {"buttonMark", WindowAchievements::Instance && WindowAchievements::Instance->ImgNotify &&
                               WindowAchievements::Instance->ImgNotify->ActiveSelf()}};
}

}  // namespace game
