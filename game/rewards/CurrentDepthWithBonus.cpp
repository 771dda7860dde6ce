/*
 * Gives access to one row's seven daily rewards in two ways, by day for paying and as a list of
 * pointers for going through them in order.
 */
#include "game/rewards/CurrentDepthWithBonus.h"

namespace game {

// The pointers lead into this row itself, so they must not be used after the row is destroyed or
// moved, for example by a growing vector.
std::array<double*, 7> CurrentDepthWithBonus::Rewards() {
    return {&RewardForFirstDay, &RewardForSecond,   &RewardForThirdDay,  &RewardForFourthDay,
            &RewardForFifthDay, &RewardForSixthDay, &RewardForSeventhDay};
}

double CurrentDepthWithBonus::RewardFor(DailyItems day) const {
    switch (day) {
        case DailyItems::OneDay:
            return RewardForFirstDay;
        case DailyItems::TwoDay:
            return RewardForSecond;
        case DailyItems::ThreeDay:
            return RewardForThirdDay;
        case DailyItems::FourDay:
            return RewardForFourthDay;
        case DailyItems::FiveDay:
            return RewardForFifthDay;
        case DailyItems::SixDay:
            return RewardForSixthDay;
        case DailyItems::SevenDay:
            return RewardForSeventhDay;
    }
    // The buttons carry days 1 to 7 only; anything else pays nothing.
    return 0.0;
}

}  // namespace game
