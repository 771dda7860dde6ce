#pragma once

#include "game/rewards/DailyItems.h"

#include <array>

namespace game {

/// One row of the daily reward table: from this line depth on (in metres), the money of each day of
/// the cycle.
struct CurrentDepthWithBonus {
    float Depth = 0.0f;
    double RewardForFirstDay = 0.0;
    double RewardForSecond = 0.0;
    double RewardForThirdDay = 0.0;
    double RewardForFourthDay = 0.0;
    double RewardForFifthDay = 0.0;
    double RewardForSixthDay = 0.0;
    double RewardForSeventhDay = 0.0;

    /// The reward of `day`.
    double RewardFor(DailyItems day) const;
    /// The seven rewards in day order, for filling and reading the row.
    std::array<double*, 7> Rewards();
};

}  // namespace game
