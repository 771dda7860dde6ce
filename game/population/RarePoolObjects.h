#pragma once

#include "game/population/RareData.h"

#include <vector>

namespace game {

/// The rare groups, shallowest first, and how many rare fish every rare depth after the first holds.
struct RarePoolObjects {
    std::vector<game::RareData> RareData;
    /// At most 2: the species of the depth's own group and of the groups just above it.
    int MaxRareFish = 2;
};

}  // namespace game
