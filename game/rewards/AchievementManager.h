#pragma once

#include "engine/core/Component.h"
#include "game/core/PropertyTypeForAchiev.h"
#include "game/rewards/PropertiesForAchiev.h"

#include <string>
#include <vector>

namespace game {

class AchievementData;
class DataManagerScript;

/// The achievements: the definitions read from their table at start-up, and their saved progress in
/// the achievement record, one record entry per definition, matched by kind. A report of a value
/// gives every unreached tier of its kind that value as progress, and reaches a tier whose needed
/// value it equals exactly. A tier reached in the record announces itself on the home-screen icon
/// (`iconAnimation`) until the achievement window has been seen.
class AchievementManager : public engine::Component {
public:
    static constexpr const char* AchievementsActiveAnim = "AchievementsActiveAnim";
    static constexpr const char* AchievementsIdle = "AchievementsIdle";

    static inline AchievementManager* Instance = nullptr;

    AchievementData* achievData = nullptr;
    DataManagerScript* DataManager = nullptr;
    /// Completed achievements: those of earlier launches (from the record) and of this one.
    int countCompletedAchiev = 0;
    std::vector<PropertiesForAchiev> Definitions;
    /// The icon's looping animation: active while a reached tier has not been seen.
    std::string iconAnimation = AchievementsIdle;

    /// Reports a new value of `kind` to the one model of the scene (none: nothing happens).
    static void SetValue(PropertyTypeForAchiev kind, int value);
    /// The progress of the first unreached tier of `kind`; 0 if there is none.
    int GetOldValue(PropertyTypeForAchiev kind) const;
    void AddValue(PropertyTypeForAchiev kind, int amount);
    /// The last reward of `count` achievements has been taken.
    void AllAchievCollected(int count);
    void ClearAchievProgress();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Makes `record` hold one entry per definition, with the definition's needed values; saved tiers
    /// that no longer match are logged and start again.
    static void AlignRecord(const std::vector<PropertiesForAchiev>& definitions, AchievementData& record);

private:
    void Load();
    void Report(PropertyTypeForAchiev kind, int value);
    void Announce();
};

}  // namespace game
