#pragma once

#include <cstdint>
#include <optional>

namespace game {

/// What the time away pays: the amount offered and whether the two-hour cap applied. A start pays
/// from one second away; a return from the background from one minute, and past the cap it offers
/// even a zero amount. A clock set back (a negative time away) pays nothing.
struct OfflineOffer {
    static constexpr std::int64_t kCapSeconds = 7200;
    static constexpr std::int64_t kShortestReturn = 60;

    double amount = 0.0;
    bool capped = false;

    /// Nothing when the time away pays no offer.
    static std::optional<OfflineOffer> For(std::int64_t secondsAway, float moneyPerSec, bool firstLoad);
};

}  // namespace game
