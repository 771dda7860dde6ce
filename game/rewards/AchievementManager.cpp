#include "game/rewards/AchievementManager.h"

namespace game {

void AchievementManager::SetValue(PropertyTypeForAchiev /*property*/, int /*value*/) {}

}  // namespace game
