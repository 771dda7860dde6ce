#include "game/economy/OfflineOffer.h"

namespace game {

std::optional<OfflineOffer> OfflineOffer::For(std::int64_t secondsAway, float moneyPerSec, bool firstLoad) {
    const std::int64_t shortest = firstLoad ? 1 : kShortestReturn;
    if (secondsAway >= shortest && secondsAway <= kCapSeconds && moneyPerSec > 0.0f)
        return OfflineOffer{static_cast<double>(secondsAway) * static_cast<double>(moneyPerSec), false};
    // The cap is taken in single precision, as the income is a float.
    if (secondsAway > kCapSeconds && (moneyPerSec > 0.0f || !firstLoad))
        return OfflineOffer{static_cast<double>(moneyPerSec * static_cast<float>(kCapSeconds)), true};
    return std::nullopt;
}

}  // namespace game
