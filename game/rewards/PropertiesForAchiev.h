#pragma once

#include "game/core/PropertyTypeForAchiev.h"

#include <string>
#include <vector>

namespace game {

/// One achievement: its kind and its tiers in order. Shipped with the game; the tiers' progress and
/// flags start from the saved record at every launch.
struct PropertiesForAchiev {
    struct PropData {
        std::string Name;
        /// Caption key; a "{0}" in the text shows `NeededValue`.
        std::string LocalizeText;
        int NeededValue = 0;
        int Progress = 0;
        double RewardValue = 0.0;
        bool PickUpTheReward = false;
        bool Unlocked = false;
    };

    std::vector<PropData> NumberOfUpdates;
    PropertyTypeForAchiev PropertyType = PropertyTypeForAchiev::Empty;
    bool AchievementCompleted = false;
};

}  // namespace game
