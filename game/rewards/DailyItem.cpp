/*
 * Passes a day button's tap on to the gift control, together with the button's own day.
 */
#include "game/rewards/DailyItem.h"

#include "game/rewards/DailyGiftControl.h"

namespace game {

void DailyItem::GetDailyGift() {
    if (DailyGiftScript) DailyGiftScript->GiftsType(dailyType);
}

}  // namespace game
