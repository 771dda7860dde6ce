#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "game/economy/UpgradeTables.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::ArrayInfo;
using game::UpgradeTables;

TEST(UpgradeTablesTest, ColumnsParseAsTheirTablesSayAndBadLinesStopTheReading) {
    ArrayInfo coil(game::UpgradeItems::Coil);
    UpgradeTables::ParseCoil("Ability,Cost\n50,100\n80,16777217\n120,x\n200,5", coil);
    ASSERT_EQ(coil.CurrInfo.size(), 4u) << "one zeroed level per data line";
    EXPECT_EQ(coil.CurrInfo[0].Ability, 50);
    EXPECT_EQ(coil.CurrInfo[1].CurrentCost, 16777217.0) << "the line table keeps doubles";
    EXPECT_EQ(coil.CurrInfo[2].Ability, 120) << "column 0 of the bad line is read before it stops";
    EXPECT_EQ(coil.CurrInfo[2].CurrentCost, 0.0);
    EXPECT_EQ(coil.CurrInfo[3].Ability, 0) << "nothing after the bad line";

    ArrayInfo hook(game::UpgradeItems::Hook);
    UpgradeTables::ParseHook("Ability,Cost\r\n5,16777217\r\nnope,2.5\r\n", hook);
    ASSERT_EQ(hook.CurrInfo.size(), 3u) << "an empty last line counts as a zero level";
    EXPECT_EQ(hook.CurrInfo[0].CurrentCost, 16777216.0) << "the hook table's costs are 32-bit floats";
    EXPECT_EQ(hook.CurrInfo[1].Ability, 0) << "an integer that does not parse is 0";
    EXPECT_EQ(hook.CurrInfo[1].CurrentCost, 2.5);

    game::OfflineData offline;
    UpgradeTables::ParseOfflineEarning("UpgradeCost,MoneyPerSec\nabc,2.5\n100", offline);
    ASSERT_EQ(offline.ArrOfflineData.size(), 2u);
    EXPECT_EQ(offline.ArrOfflineData[0].UpgradeCost, 0.0);
    EXPECT_EQ(offline.ArrOfflineData[0].MoneyPerSec, 2.5f);
    EXPECT_EQ(offline.ArrOfflineData[1].UpgradeCost, 100.0) << "read before the missing column stops it";

    ArrayInfo empty(game::UpgradeItems::Hook);
    UpgradeTables::ParseHook("header only", empty);
    EXPECT_TRUE(empty.CurrInfo.empty());
    EXPECT_EQ(empty.TypeFish, game::UpgradeItems::Hook);
}

TEST(UpgradeTablesTest, OfflinePricesAreReadInTheDeviceNotation) {
    struct Case {
        const char* cost;
        char separator;
        double expected;
    };
    const Case cases[] = {
        {"140", '.', 140.0}, {"2.5", '.', 2.5}, {" 1e3 ", '.', 1000.0},
        {"140", ',', 140.0}, {"2.5", ',', 0.0},  // a point is no decimal separator there
    };
    for (const Case& c : cases) {
        game::OfflineData offline;
        UpgradeTables::ParseOfflineEarning(std::string("UpgradeCost,MoneyPerSec\n") + c.cost + ",1.5",
                                           offline, c.separator);
        ASSERT_EQ(offline.ArrOfflineData.size(), 1u);
        EXPECT_EQ(offline.ArrOfflineData[0].UpgradeCost, c.expected) << c.cost << " " << c.separator;
        EXPECT_EQ(offline.ArrOfflineData[0].MoneyPerSec, 1.5f) << "the income is always read with a point";
    }
}

TEST(UpgradeTablesTest, MissingOrEmptyTablesKeepTheScenesButtons) {
    std::string logged;
    engine::Log::Force(true);
    engine::Log::SetSink(
        [&logged](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    const tests::TempFolder folder;
    const engine::Resources nothing(folder.Path().string());
    ArrayInfo coil(game::UpgradeItems::Coil);
    coil.CurrInfo.resize(3);
    UpgradeTables::ReadCoil(nothing, coil);
    EXPECT_EQ(coil.CurrInfo.size(), 3u) << "a missing table changes nothing";
    EXPECT_EQ(logged, "") << "only the hook and offline readers report a missing table";
    ArrayInfo hook(game::UpgradeItems::Hook);
    game::OfflineData offline;
    UpgradeTables::ReadHook(nothing, hook);
    UpgradeTables::ReadOfflineEarning(nothing, offline);
    EXPECT_EQ(logged, "csv fille NULL\ncsv fille NULL\n");
    engine::Log::SetSink(nullptr);
    engine::Log::ClearForce();

    // The scene has set the buttons and clips before the tables are read.
    tests::TestScene scene;
    engine::GameObject& object = scene.scene.Create("Line");
    engine::Button& button = object.Add<engine::Button>();
    engine::ClipPlayer& clip = object.Add<engine::ClipPlayer>();
    coil.Button = &button;
    coil.AnimButton = &clip;
    coil.State = 2;
    UpgradeTables::ParseCoil("", coil);
    EXPECT_TRUE(coil.CurrInfo.empty());
    EXPECT_EQ(coil.State, 0);
    EXPECT_EQ(coil.Button, &button);
    EXPECT_EQ(coil.AnimButton, &clip);
    offline.ArrOfflineData.resize(2);
    offline.Button = coil.Button;
    UpgradeTables::ParseOfflineEarning("header only", offline);
    EXPECT_TRUE(offline.ArrOfflineData.empty());
    EXPECT_EQ(offline.Button, coil.Button);
}

TEST(UpgradeTablesTest, TheShippedLineTableHasThreeStepsForEachOfTwelveSections) {
    const engine::Resources resources(FISHING_DATA_DIR);
    ArrayInfo coil(game::UpgradeItems::Coil);
    UpgradeTables::ReadCoil(resources, coil);
    EXPECT_EQ(coil.CurrInfo.size(), 36u);
    EXPECT_EQ(coil.CurrInfo.front().Ability, 10) << "a new player's line reaches 10 m";
    for (std::size_t i = 1; i < coil.CurrInfo.size(); ++i) {
        EXPECT_GT(coil.CurrInfo[i].Ability, coil.CurrInfo[i - 1].Ability);
        EXPECT_GT(coil.CurrInfo[i].CurrentCost, coil.CurrInfo[i - 1].CurrentCost);
    }
}

}  // namespace
