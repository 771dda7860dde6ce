#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/GetTimeAndDate.h"
#include "game/rewards/DailyGiftControl.h"
#include "game/rewards/DailyRewardTable.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::CurrentDepthWithBonus;
using game::DailyRewardTable;

std::vector<CurrentDepthWithBonus> Rows(std::initializer_list<float> depths) {
    std::vector<CurrentDepthWithBonus> rows;
    for (const float depth : depths) rows.push_back({.Depth = depth});
    return rows;
}

TEST(DailyRewardTableTest, TheNearerRowIsChosenAndTheMidpointGoesToTheShallowerOne) {
    const std::vector<CurrentDepthWithBonus> rows = Rows({10.0f, 30.0f, 70.0f});
    const struct {
        float depth;
        int row;
    } cases[] = {
        {0.0f, 0},
        {10.0f, 0},
        {19.9f, 0},
        {20.0f, 0},
        {20.1f, 1},
        {30.0f, 1},
        {50.0f, 1},
        {50.5f, 2},
        {70.0f, 2},
        // Beyond the last row the last row pays.
        {70.5f, 2},
        {5000.0f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(DailyRewardTable::ChooseRow(rows, c.depth), c.row);
    }
    EXPECT_EQ(DailyRewardTable::ChooseRow({}, 10.0f), -1);
}

TEST(DailyRewardTableTest, CellsSplitAtCommasAndAQuotedRunIsACellWithItsDecimalComma) {
    EXPECT_EQ(DailyRewardTable::SplitCells(R"(10,"1,5",,3)"),
              (std::vector<std::string>{"10", "\"1,5\"", "3"}));
    EXPECT_EQ(DailyRewardTable::SplitCells(R"(a"b"c)"), (std::vector<std::string>{"a", "\"b\"", "c"}));
    // An unclosed quote is an ordinary character.
    EXPECT_EQ(DailyRewardTable::SplitCells(R"(1,"2)"), (std::vector<std::string>{"1", "\"2"}));

    const auto rows = DailyRewardTable::Parse("Depth,1,2,3,4,5,6,7\r\n10,\"1,5\",2,3,4,5,6,7.25\r\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].Depth, 10.0f);
    EXPECT_DOUBLE_EQ(rows[0].RewardForFirstDay, 1.5);
    EXPECT_DOUBLE_EQ(rows[0].RewardForSeventhDay, 7.25);
}

TEST(DailyRewardTableTest, UnsoundLinesAreLeftOutAndTheDeviceNotationReadsDepths) {
    const std::string text =
        "Depth,1,2,3,4,5,6,7\n"
        "10,1,2,3,4,5,6,7\n"
        "x,1,2,3,4,5,6,7\n"          // no depth
        "20,1,2,3\n"                 // too few cells
        "30,1,2,3,4,5,6,-7\n"        // a negative reward
        "5,1,2,3,4,5,6,7\n"          // shallower than the row before
        "40,1,2,3,4,5,6,1e300\n"     // beyond any sum of money
        "\"50,5\",1,2,3,4,5,6,7\n";  // a decimal comma in the depth, read by a comma culture only
    EXPECT_EQ(DailyRewardTable::Parse(text).size(), 1u);
    const auto rows = DailyRewardTable::Parse(text, ',');
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[1].Depth, 50.5f);
}

/// A gift model over a time component, with seven day buttons.
class DailyGiftCheckTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kToday = 1'767'268'800;  // 2026-01-01 12:00:00

    DailyGiftCheckTest() {
        time = &world.scene.Create("Time").Add<game::GetTimeAndDate>();
        gift = &world.scene.Create("Gift").Add<game::DailyGiftControl>();
        gift->getTimeAndDate = time;
        notify = &world.scene.Create("Notify");
        gift->ImgNotify = notify;
        for (int i = 0; i < 7; ++i)
            gift->DailyButtons.push_back(&world.scene.Create("Day").Add<engine::Button>());
        time->NowBeforeStart = kToday;
    }

    tests::TestScene world;
    game::GetTimeAndDate* time = nullptr;
    game::DailyGiftControl* gift = nullptr;
    engine::GameObject* notify = nullptr;
};

TEST_F(DailyGiftCheckTest, YesterdayContinuesTodayLocksTwoDaysAgoAndNeverRestart) {
    constexpr std::int64_t kDay = 86400;
    const struct {
        const char* name;
        std::int64_t last;
        bool canGet;
        int day;     ///< currentDay after the check, from 3
        int active;  ///< the one enabled and interactable button, -1 for none
    } cases[] = {
        // Late yesterday and early today are a calendar day apart, whatever the hours.
        {"yesterday", kToday - kDay / 2 - 6 * 3600, true, 3, 3},
        {"today", kToday - 11 * 3600, false, 3, -1},
        {"two days ago", kToday - 2 * kDay, true, 0, 0},
        {"never", game::DailyGiftControl::kMinimumDate, true, 0, 0},
        {"tomorrow (a clock set back)", kToday + kDay, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gift->currentDay = 3;
        gift->LastGiftsDateTime = c.last;
        gift->CheckRewardedDay();
        EXPECT_EQ(gift->CanUserGetGift, c.canGet);
        EXPECT_EQ(gift->currentDay, c.day);
        EXPECT_EQ(notify->ActiveSelf(), c.canGet);
        for (int b = 0; b < 7; ++b) {
            const engine::Button& button = *gift->DailyButtons[static_cast<std::size_t>(b)];
            SCOPED_TRACE(b);
            EXPECT_EQ(button.Enabled() && button.interactable, b == c.active);
            // Days taken in this cycle stay shown, taken.
            EXPECT_EQ(button.Enabled(), b == c.active || b < c.day);
        }
    }
}

}  // namespace
