/*
 * Checks the reminder text against a table of patterns, amounts and decimal separators: every {0}
 * becomes a dollar sign and the amount, while a pattern without it comes back unchanged.
 */
#include "game/services/PushNotifications.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PushNotificationsTest, TheTextQuotesTheAmountInTheCulturesGeneralFormat) {
    struct Case {
        const char* pattern;
        double amount;
        char separator;
        const char* expected;
    };
    // The second amount is multiplied in float and then widened, so its rounding error shows:
    // 885,600036621094.
    const Case cases[] = {
        {"Earnings of {0} wait.", 3600.0, '.', "Earnings of $3600 wait."},
        {"{0} / {0}", static_cast<double>(0.123f * 7200.0f), ',', "$885,600036621094 / $885,600036621094"},
        {"No amount here.", 3600.0, '.', "No amount here."},
        {"[ERROR KEY game_push_descr]", 3600.0, '.', "[ERROR KEY game_push_descr]"},
        {"{0}", 1e16, '.', "$1E+16"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PushNotifications::ReminderText(c.pattern, c.amount, c.separator), c.expected) << c.pattern;
}

}  // namespace
}  // namespace game
