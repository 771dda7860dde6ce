/*
 * Checks how seconds away and income per second become an offline offer, with different rules for
 * a start and for a return to the running game.
 */
#include "game/economy/OfflineOffer.h"

#include <gtest/gtest.h>

namespace {

TEST(OfflineOfferTest, TimeAwayAndIncomeGiveTheOfferOfAStartOrAReturn) {
    struct Case {
        const char* what;
        std::int64_t away;
        float perSec;
        bool firstLoad;
        bool offered;
        double amount;
        bool capped;
    };
    // Paid time stops at 7200 s, so 18000 s at 2 per second gives 14400, while exactly 7200 s is
    // not yet marked as capped. A return needs at least a minute away but is offered even at a
    // zero rate; a start accepts 45 s but drops an offer worth nothing.
    const Case cases[] = {
        {"30 min at start", 1800, 2.0f, true, true, 3600.0, false},
        {"5 h at start", 18000, 2.0f, true, true, 14400.0, true},
        {"45 s at start", 45, 2.0f, true, true, 90.0, false},
        {"45 s on return", 45, 2.0f, false, false, 0.0, false},
        {"one minute on return", 60, 2.0f, false, true, 120.0, false},
        {"3 h at r = 0 on return", 10800, 0.0f, false, true, 0.0, true},
        {"3 h at r = 0 at start", 10800, 0.0f, true, false, 0.0, false},
        {"a clock set back", -3600, 2.0f, false, false, 0.0, false},
        {"a clock set back at start", -1, 2.0f, true, false, 0.0, false},
        {"a clock set forward by years", 20LL * 365 * 86400, 2.0f, false, true, 14400.0, true},
        {"exactly the cap", 7200, 0.5f, false, true, 3600.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<game::OfflineOffer> offer =
            game::OfflineOffer::For(c.away, c.perSec, c.firstLoad);
        ASSERT_EQ(offer.has_value(), c.offered);
        // An expected absence ends the case here, since there is no offer to read an amount from.
        if (!offer) continue;
        EXPECT_DOUBLE_EQ(offer->amount, c.amount);
        EXPECT_EQ(offer->capped, c.capped);
    }
}

}  // namespace
