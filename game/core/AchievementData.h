#pragma once

#include "game/core/PropertyTypeForAchiev.h"

#include <vector>

namespace game {

/// The saved progress of every achievement, in the configured order, and three upgrade counters.
/// Plain data, like the game state record; the field order is the order of the save file.
class AchievementData {
public:
    /// The saved form of one tier (a value type in the file).
    struct PropData {
        int NeededValue = 0;
        int Progress = 0;
        bool PickUpTheReward = false;
        bool Unlocked = false;
        bool operator==(const PropData&) const = default;

        template <typename Self, typename Visitor>
        static void VisitFields(Self& tier, Visitor&& visit) {
            visit("NeededValue", tier.NeededValue);
            visit("Progress", tier.Progress);
            visit("PickUpTheReward", tier.PickUpTheReward);
            visit("Unlocked", tier.Unlocked);
        }
    };

    struct AchievementDataProperties {
        std::vector<PropData> NumberOfUpdates;
        PropertyTypeForAchiev PropertyType = PropertyTypeForAchiev::Empty;
        bool AchievementCompleted = false;
        bool operator==(const AchievementDataProperties&) const = default;
    };

    std::vector<AchievementDataProperties> AchievementDataProp;
    bool AchievementWindowViewed = false;
    bool AllachievementComplete = false;
    int ImproveFishingLineIncreseNumber = 1;
    int ImproveHookIncreseNumber = 1;
    int ImproveOffline = 1;

    /// The fields after the list, in declaration order.
    template <typename Self, typename Visitor>
    static void VisitScalarFields(Self& record, Visitor&& visit) {
        visit("AchievementWindowViewed", record.AchievementWindowViewed);
        visit("AllachievementComplete", record.AllachievementComplete);
        visit("ImproveFishingLineIncreseNumber", record.ImproveFishingLineIncreseNumber);
        visit("ImproveHookIncreseNumber", record.ImproveHookIncreseNumber);
        visit("ImproveOffline", record.ImproveOffline);
    }

    bool operator==(const AchievementData&) const = default;
};

}  // namespace game
