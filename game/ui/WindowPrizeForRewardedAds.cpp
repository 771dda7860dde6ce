/*
 * Gives the panel its id and closes it through the base class.
 */
#include "game/ui/WindowPrizeForRewardedAds.h"

namespace game {

WindowPrizeForRewardedAds::WindowPrizeForRewardedAds() {
    id = kId;
}

void WindowPrizeForRewardedAds::ClosePrizeForRewarded() {
    CloseThisWindow();
}

}  // namespace game
