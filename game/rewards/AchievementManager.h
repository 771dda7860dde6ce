#pragma once

#include "game/core/PropertyTypeForAchiev.h"

namespace game {

/// Receives progress reports of the achievement properties. The achievement model behind it (tiers,
/// rewards, the list screen) is still to come; until then a report changes nothing.
class AchievementManager {
public:
    static void SetValue(PropertyTypeForAchiev property, int value);
};

}  // namespace game
