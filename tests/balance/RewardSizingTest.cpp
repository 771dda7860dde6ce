/*
 * Holds the shipped daily gifts and achievement rewards to the sizing rules, using income measured
 * at a series of stages. One test expects the shipped tables to break nothing; the next spoils one
 * value at a time and looks for the message that names it. Both read real data files, so editing
 * those can change the expected counts and figures here.
 */
#include "engine/io/Resources.h"

#include "tools/balance/RewardSizing.h"
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using balance::RewardSizing;

// A file that cannot be opened reads as empty text, which the stage count asserted below would
// catch.
std::vector<RewardSizing::Stage> MeasuredStages() {
    std::ifstream file(std::string(FISHING_TEST_DIR) + "/data/ActiveIncome.csv");
    return RewardSizing::ParseStages(std::string(std::istreambuf_iterator<char>(file), {}));
}

RewardSizing::Tables Shipped() {
    return RewardSizing::ReadTables(engine::Resources(FISHING_DATA_DIR));
}

// A future edit of data/DailyReward.csv or data/AchievementCSV.csv that makes a gift a level skip,
// or a reward worth a session of play, fails here with the level and the figures.
TEST(RewardSizing, ShippedGiftsAndRewardsKeepToTheRunsOfTheirDepth) {
    const std::vector<RewardSizing::Stage> stages = MeasuredStages();
    // The counts come first, so that tables read only in part cannot pass for having no broken
    // rules.
    ASSERT_EQ(stages.size(), 13u);
    const RewardSizing sizing(stages, Shipped());
    ASSERT_EQ(sizing.Levels().size(), 36u);
    EXPECT_EQ(sizing.Tiers().size(), 18u);
    // On failure the whole sizing table is printed beside the messages.
    EXPECT_EQ(sizing.Broken(), std::vector<std::string>{}) << sizing.Markdown();
}

// One edit to a fresh copy of the shipped tables, and the message it must cause.
struct Case {
    const char* what;
    std::function<void(RewardSizing::Tables&)> edit;
    const char* broken;
};

TEST(RewardSizing, EachBrokenRuleIsNamed) {
    // The index into `daily` is the line level named in the message. Three runs at level 30 are 3
    // * 6163 = 18489, reported as 3.00 runs against a limit of 1.50. At level 5, day 7 is set to
    // day 1's 95, while 1.5 times that is 142.5. The figures in the messages come from the data
    // files, so new measurements or gifts mean new texts here.
    const Case cases[] = {
        {"the old day-7 gift at 521 m, more than a level",
         [](RewardSizing::Tables& t) { t.daily[23].RewardForSeventhDay = 49000; },
         "line level 23 (521 m, 3321 a run): day 7 pays 49000, more than 16604"},
        {"a day-1 gift of three runs",
         [](RewardSizing::Tables& t) { t.daily[30].RewardForFirstDay = 3 * 6163; },
         "line level 30 (1097 m, 6163 a run): day 1 pays 3.00 runs, not 0.50 to 1.50"},
        {"a week that does not build up",
         [](RewardSizing::Tables& t) { t.daily[5].RewardForSeventhDay = t.daily[5].RewardForFirstDay; },
         "line level 5 (47 m, 96 a run): day 7 pays 95, less than 1.5 times day 1"},
        {"a gift that shrinks on day 4", [](RewardSizing::Tables& t) { t.daily[10].RewardForFourthDay = 1; },
         "the gift of 108 m pays less on day 4 than the day before"},
        {"a reward worth a session",
         [](RewardSizing::Tables& t) { t.achievements[0].NumberOfUpdates[4].RewardValue = 400000; },
         "Line34 (line level 34): pays 400000, more than 58104"},
        {"a reward worth nothing",
         [](RewardSizing::Tables& t) { t.achievements[3].NumberOfUpdates[0].RewardValue = 10; },
         "Depth108 (line level 10): pays 0.04 runs, fewer than 0.50"},
        {"a tier paying less than the one before",
         [](RewardSizing::Tables& t) { t.achievements[1].NumberOfUpdates[2].RewardValue = 100; },
         "Hook10 pays no more than the tier before"},
    };
    const std::vector<RewardSizing::Stage> stages = MeasuredStages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read again for each case, so no edit carries over into the next.
        RewardSizing::Tables tables = Shipped();
        c.edit(tables);
        const std::vector<std::string> broken = RewardSizing(stages, tables).Broken();
        // Looks for the message among all of them, because one edit may break more than one rule.
        EXPECT_NE(std::find(broken.begin(), broken.end(), c.broken), broken.end())
            << ::testing::PrintToString(broken);
    }
}

TEST(RewardSizing, StagesWithoutTheirRunsAreLeftOut) {
    // Only the first row survives: the second ends before its runs and seconds, and the third has
    // 0 runs.
    const auto stages = RewardSizing::ParseStages(
        "# line,hook,moneyPerSecond,runs,seconds\n0,0,1.5,30,300\n2,1,2.0\n4,2,6,0,300\n");
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_DOUBLE_EQ(stages[0].seconds, 300.0);
    // With no stages there is nothing to size against, and that is reported as a broken rule
    // instead of passing silently.
    EXPECT_EQ(RewardSizing({}, Shipped()).Broken().front(), "no measured stages or no line levels");
}

}  // namespace
