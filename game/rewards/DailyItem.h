#pragma once

#include "engine/core/Component.h"
#include "game/rewards/DailyItems.h"

namespace game {

class DailyGiftControl;

/// One day button of the daily window; its tap asks for that day's gift.
class DailyItem : public engine::Component {
public:
    DailyGiftControl* DailyGiftScript = nullptr;
    DailyItems dailyType = DailyItems::OneDay;

    void GetDailyGift();
};

}  // namespace game
