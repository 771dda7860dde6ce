/*
 * Pins the starting values of the two saved records and checks that each survives the trip to
 * bytes and back. A formatter result is true on success and then carries a value; on failure it
 * carries a message, which the tests print or search. Full samples, nearly empty records, intact
 * bytes of the other record and shortened bytes all pass through the same calls.
 */
#include "game/core/BinaryFormatter.h"
#include "tests/support/RecordSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using game::AchievementData;
using game::BinaryFormatter;
using game::GameDataScript;

TEST(RecordsTest, AFreshPlayerStartsInTheTutorialWithTheResetValues) {
    const GameDataScript fresh = GameDataScript::Fresh();
    EXPECT_TRUE(fresh.Tutorial);
    EXPECT_EQ(fresh.availableNumberOfFish, 5);
    EXPECT_EQ(fresh.currDepthDefault, 10);
    EXPECT_EQ(fresh.stepForDepth, 1);
    EXPECT_EQ(fresh.requiredDistance, 4.0f);
    EXPECT_EQ(fresh.accelerationTop, 1.0f);
    EXPECT_EQ(fresh.currentMoneyPerSec, 1.0f);
    EXPECT_EQ(fresh.EveryNTimesonStart, 10);
    EXPECT_EQ(fresh.EveryThreeThrows, 3);
    EXPECT_EQ(fresh.EveryFiveThrows, 5);
    EXPECT_EQ(fresh.AdDisplayBorder, 300);
    EXPECT_EQ(fresh.money, 0.0);
    EXPECT_FALSE(fresh.EveryNTimesonStartIsDone);
    EXPECT_TRUE(fresh.RegularId.empty() && fresh.RareId.empty() && fresh.RubbishId.empty());
    EXPECT_TRUE(fresh.museumsRegular.empty() && fresh.RegularFishNotViewed.empty());

    // Default construction alone gives the achievement record its starting values, while the game
    // record gets them from Fresh().
    const AchievementData achievements;
    EXPECT_TRUE(achievements.AchievementDataProp.empty());
    EXPECT_EQ(achievements.ImproveFishingLineIncreseNumber, 1);
    EXPECT_EQ(achievements.ImproveHookIncreseNumber, 1);
    EXPECT_EQ(achievements.ImproveOffline, 1);
}

TEST(RecordsTest, EveryFieldSurvivesARoundTrip) {
    const BinaryFormatter formatter;
    const GameDataScript played = tests::PlayedGame();
    const auto bytes = formatter.Serialize(played);
    ASSERT_TRUE(bytes) << bytes.Message();
    const auto back = formatter.DeserializeGameData(bytes.Value());
    ASSERT_TRUE(back) << back.Message();
    EXPECT_EQ(back.Value(), played);
    // Comparing doubles with == treats -0.0 and 0.0 as equal, so a lost sign needs a check of its
    // own.
    EXPECT_TRUE(std::signbit(back.Value().MoreProfit50)) << "-0.0 keeps its sign";

    const AchievementData progress = tests::AllAchievements();
    const auto achievementBytes = formatter.Serialize(progress);
    ASSERT_TRUE(achievementBytes) << achievementBytes.Message();
    const auto achievementsBack = formatter.DeserializeAchievements(achievementBytes.Value());
    ASSERT_TRUE(achievementsBack) << achievementsBack.Message();
    EXPECT_EQ(achievementsBack.Value(), progress);
}

TEST(RecordsTest, EmptyListsAndEmptyTierArraysRoundTrip) {
    const BinaryFormatter formatter;
    AchievementData sparse;
    // The entry built from {} makes the outer list non-empty while its own contents keep their
    // defaults, so emptiness is tried inside an entry too.
    sparse.AchievementDataProp.push_back({});
    const auto back = formatter.DeserializeAchievements(formatter.Serialize(sparse).Value());
    ASSERT_TRUE(back) << back.Message();
    EXPECT_EQ(back.Value(), sparse);
    const auto fresh = formatter.DeserializeGameData(formatter.Serialize(GameDataScript::Fresh()).Value());
    ASSERT_TRUE(fresh) << fresh.Message();
    EXPECT_EQ(fresh.Value(), GameDataScript::Fresh());
}

TEST(RecordsTest, TheWrongRecordOrDamagedBytesAreRefusedWithAMessage) {
    const BinaryFormatter formatter;
    const auto achievements = formatter.Serialize(tests::AllAchievements()).Value();
    // These bytes are whole and valid, only of the other record, so the refusal must rest on the
    // kind found, which the message has to name.
    const auto wrongKind = formatter.DeserializeGameData(achievements);
    ASSERT_FALSE(wrongKind);
    EXPECT_NE(wrongKind.Message().find("AchievementData"), std::string::npos) << wrongKind.Message();

    std::vector<std::uint8_t> game = formatter.Serialize(tests::PlayedGame()).Value();
    // The lengths run from no bytes at all to everything but the last byte, so even one missing
    // byte at the end must be noticed.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, game.size() / 3, game.size() - 1}) {
        const std::vector<std::uint8_t> truncated(game.begin(),
                                                  game.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(formatter.DeserializeGameData(truncated)) << "cut at " << cut;
    }
}

}  // namespace
