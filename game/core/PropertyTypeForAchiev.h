#pragma once

#include <cstdint>

namespace game {

/// The kind of value an achievement counts; the key by which progress reports find it.
enum class PropertyTypeForAchiev : std::int32_t {
    Empty = 0,
    CollectNthPassiveIncomeAtATime = 1,
    AccumulateNthMoney = 2,
    ImproveFishingLine = 3,
    ImproveHook = 4,
    ImproveOffline = 5,
    ReachTheDepth = 6,
    CatchFirstRareFish = 7,
    CatchAllRareFishes = 8,
    CatchNthRareFishes = 9,
};

}  // namespace game
