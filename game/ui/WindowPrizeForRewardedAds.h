#pragma once

#include "game/ui/UIWindow.h"

namespace game {

/// A panel thanking the player for a watched video; code may open it by its id, its button closes it.
/// It has no back-key entry.
class WindowPrizeForRewardedAds : public UIWindow {
public:
    static constexpr const char* kId = "PrizeForRewardedAds";

    WindowPrizeForRewardedAds();

    void ClosePrizeForRewarded();
};

}  // namespace game
