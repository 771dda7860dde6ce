#pragma once

#include "game/core/AchievementData.h"
#include "game/core/GameDataScript.h"

namespace tests {

/// A well-played game: every field away from its default, long id lists, extreme numbers.
game::GameDataScript PlayedGame(int idsPerList = 300);
/// Every achievement kind with several tiers in mixed states.
game::AchievementData AllAchievements();

}  // namespace tests
