#include "game/scene/AchievementState.h"

#include "game/core/AchievementData.h"
#include "game/rewards/AchievementManager.h"

namespace game {
namespace {

nlohmann::json DumpEntry(const AchievementData::AchievementDataProperties& entry) {
    std::size_t tier = 0;
    while (tier < entry.NumberOfUpdates.size() && entry.NumberOfUpdates[tier].PickUpTheReward) ++tier;
    const bool done = tier == entry.NumberOfUpdates.size();
    const AchievementData::PropData* current = done ? nullptr : &entry.NumberOfUpdates[tier];
    return {
        {"kind", static_cast<int>(entry.PropertyType)}, {"tier", tier},
        {"value", current ? current->Progress : 0},     {"neededValue", current ? current->NeededValue : 0},
        {"claimable", current && current->Unlocked},    {"claimed", done},
        {"completed", entry.AchievementCompleted}};
}

}  // namespace

nlohmann::json AchievementState::Dump() {
    const AchievementManager* manager = AchievementManager::Instance;
    if (!manager || !manager->achievData) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (const AchievementData::AchievementDataProperties& entry : manager->achievData->AchievementDataProp)
        list.push_back(DumpEntry(entry));
    return {{"list", list},
            {"iconAnimation", manager->iconAnimation},
            {"announced", !manager->achievData->AchievementWindowViewed},
            {"countCompletedAchiev", manager->countCompletedAchiev}};
}

}  // namespace game
