/*
 * Checks the pacing promises against made-up purchase histories. Player builds a history from a
 * few minutes, Measure turns it into figures, and Broken turns the figures into messages that are
 * compared word for word. The cases therefore fix the wording, the number format and the order of
 * the messages as well as the limits.
 */
#include "tools/balance/BalancePromises.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using balance::BalancePlayer;
using balance::BalancePromises;
using game::UpgradeLine;

constexpr double kHour = 3600.0;

/// A player whose line has three levels, bought at the given play minutes, with a hook level bought
/// every `hookEvery` minutes of the first hour (none for 0); the first purchase after `firstRun` runs,
/// one calendar day per hour of play.
BalancePlayer::Result Player(const std::vector<double>& lineMinutes, int firstRun = 1,
                             double hookEvery = 5.0) {
    // Three line levels are needed to reach the last one, so a case with only two minutes never
    // gets there. The hook's 20 are never reached here: every five minutes gives levels 1 to 11,
    // at minutes 5 to 55.
    BalancePlayer::Result result;
    result.lastLevels = {3, 20, 5};
    result.playSeconds = 10 * kHour;
    std::vector<std::pair<double, UpgradeLine>> bought;
    for (double minute : lineMinutes) bought.emplace_back(minute, UpgradeLine::Line);
    // The test of hookEvery comes first, since a step of 0 would loop forever.
    for (double minute = hookEvery; hookEvery > 0.0 && minute < 60.0; minute += hookEvery)
        bought.emplace_back(minute, UpgradeLine::Hook);
    // Levels and runs are numbered in the loop below, so the purchases must be in order of time
    // first.
    std::sort(bought.begin(), bought.end());
    std::array<int, 3> levels{};
    int run = firstRun;
    // Each purchase takes the next level of its own line and a run of its own. Minute 120 becomes
    // 7200 seconds of play and 172800 calendar seconds, which is two days.
    for (const auto& [minute, line] : bought)
        result.purchases.push_back(
            {line, ++levels[static_cast<std::size_t>(line)], minute * 60.0, minute * 60.0 * 24.0, run++});
    return result;
}

// `broken` is the complete list of expected messages; an extra one fails the case too.
struct Case {
    const char* what;
    BalancePlayer::Result player;
    std::vector<std::string> broken;
};

TEST(BalancePromises, EachBrokenPromiseIsNamed) {
    const BalancePromises::Bounds bounds;  // 2 runs, 15 minutes, 1 hour, 30 days
    // Cases about waits turn the hook off, since its purchases every five minutes would fill the
    // gap. Buying at minutes 1 and 45 leaves a wait of 44. After minute 8 with nothing before 120,
    // the wait is cut at the hour: 60 - 8 = 52. Forty hours of play are 40 calendar days, past the
    // 30 allowed.
    const Case cases[] = {
        {"every promise kept", Player({1.0, 9.0, 120.0}), {}},
        {"the first upgrade after three runs",
         Player({1.0, 9.0, 120.0}, 3),
         {"the first upgrade comes after 3 runs, not within 2"}},
        {"a long wait in the first hour",
         Player({1.0, 45.0, 120.0}, 1, 0.0),
         {"a wait of 44.00 minutes between two purchases in the first hour, more than 15.00"}},
        {"a wait that runs past the end of the first hour",
         Player({2.0, 8.0, 120.0}, 1, 0.0),
         {"a wait of 52.00 minutes between two purchases in the first hour, more than 15.00"}},
        {"the last line level within minutes",
         Player({1.0, 9.0, 30.0}),
         {"the last line level after 0.50 hours of play, fewer than 1.00"}},
        {"the last line level after months",
         Player({1.0, 9.0, 60.0 * 40.0}),
         {"the last line level after 40.00 days, not within 1 to 30.00"}},
        {"the last line level never",
         Player({1.0, 9.0}),
         {"the last line level is not reached in the hours played"}},
        {"no purchase at all",
         Player({}, 1, 0.0),
         {"the first upgrade comes after no run, not within 2",
          "a wait of 60.00 minutes between two purchases in the first hour, more than 15.00",
          "the last line level is not reached in the hours played"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BalancePromises::Broken(BalancePromises::Measure(c.player), bounds, true), c.broken)
            << c.what;
}

TEST(BalancePromises, APlayerWithoutAbsencesIsHeldOnlyToTheFirstHour) {
    // The third line level is missing here, yet with `false` that breaks nothing. A first purchase
    // after 4 runs, in the next line, still does.
    EXPECT_TRUE(BalancePromises::Broken(BalancePromises::Measure(Player({1.0, 9.0})), {}, false).empty());
    EXPECT_EQ(BalancePromises::Broken(BalancePromises::Measure(Player({1.0, 9.0}, 4)), {}, false).size(), 1u);
}

TEST(BalancePromises, MeasuresTheHoursToTheLastLevelOfEachLine) {
    BalancePlayer::Result player = Player({1.0, 9.0, 120.0});
    // Player stops at hook level 11, so the last one is added by hand, later than every other
    // purchase.
    player.purchases.push_back({UpgradeLine::Hook, 20, 3.0 * kHour, 4.0 * kHour, 40});
    const BalancePromises::Figures figures = BalancePromises::Measure(player);
    EXPECT_EQ(figures.firstUpgradeRun, 1);
    EXPECT_DOUBLE_EQ(*figures.playHours[0], 2.0);
    EXPECT_DOUBLE_EQ(*figures.calendarHours[0], 48.0);
    EXPECT_DOUBLE_EQ(*figures.playHours[1], 3.0);
    // Nothing was bought on the third line, so its figure stays empty.
    EXPECT_FALSE(figures.playHours[2]);
}

}  // namespace
