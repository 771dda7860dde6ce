#include "game/scene/StateDump.h"

#include <nlohmann/json.hpp>

#include "engine/app/StateRegistry.h"
#include "game/core/DataManagerScript.h"

namespace game {
namespace {

nlohmann::json FieldsOf(const auto& record, auto visitFields) {
    nlohmann::json json = nlohmann::json::object();
    visitFields(record, [&json](const char* name, const auto& field) { json[name] = field; });
    return json;
}

nlohmann::json DumpGameData(const GameDataScript& record) {
    return FieldsOf(record, [](const auto& r, auto&& visit) { GameDataScript::VisitFields(r, visit); });
}

nlohmann::json DumpAchievements(const AchievementData& record) {
    nlohmann::json entries = nlohmann::json::array();
    for (const AchievementData::AchievementDataProperties& entry : record.AchievementDataProp) {
        nlohmann::json tiers = nlohmann::json::array();
        for (const AchievementData::PropData& tier : entry.NumberOfUpdates)
            tiers.push_back(FieldsOf(tier, [](const auto& t, auto&& visit) { AchievementData::PropData::VisitFields(t, visit); }));
        entries.push_back({{"NumberOfUpdates", tiers},
                           {"PropertyType", static_cast<int>(entry.PropertyType)},
                           {"AchievementCompleted", entry.AchievementCompleted}});
    }
    nlohmann::json json = FieldsOf(record, [](const auto& r, auto&& visit) { AchievementData::VisitScalarFields(r, visit); });
    json["AchievementDataProp"] = entries;
    return json;
}

}  // namespace

void StateDump::Register(engine::StateRegistry& registry) {
    registry.Add("gameData", [] {
        const DataManagerScript* manager = DataManagerScript::Instance();
        return manager ? DumpGameData(manager->GameData) : nlohmann::json();
    });
    registry.Add("dataManager", [] {
        const DataManagerScript* manager = DataManagerScript::Instance();
        if (!manager) return nlohmann::json();
        return nlohmann::json{{"gameDataLoaded", manager->GameDataLoaded()},
                              {"achievDataLoaded", manager->AchievDataLoaded()}};
    });
    registry.Add("achievData", [] {
        const DataManagerScript* manager = DataManagerScript::Instance();
        return manager ? DumpAchievements(manager->AchievData) : nlohmann::json();
    });
}

}  // namespace game
