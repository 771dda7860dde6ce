/*
 * Checks how the three upgrade tables are turned from CSV text into rows, without an upgrade
 * panel. The Parse functions get text directly and the Read functions go through a resource
 * folder; both fill an object the test owns. The tests cover number formats, the point where a
 * damaged table stops, the log line it leaves, and which fields of the target survive a read. Log
 * output is captured through the process-wide sink, which each user removes before its string goes
 * out of scope.
 */
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "game/economy/UpgradeTables.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using game::ArrayInfo;
using game::UpgradeTables;

/// The log lines written while `read` runs.
template <typename Read>
std::string Logged(Read read) {
    std::string logged;
    engine::Log::Force(true);
    // The sink refers to a local string, so it has to be removed before the function returns. An
    // empty result means that the read logged nothing.
    engine::Log::SetSink(
        [&logged](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    read();
    engine::Log::SetSink(nullptr);
    engine::Log::ClearForce();
    return logged;
}

// 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold. It survives in the line
// table and becomes 16777216 in the hook table, which tells the two number types apart. The hook
// text also has CRLF line ends, a leading plus and spaces around a cost, all of which are
// accepted.
TEST(UpgradeTablesTest, ColumnsParseAsTheirTablesSay) {
    ArrayInfo coil(game::UpgradeItems::Coil);
    ArrayInfo hook(game::UpgradeItems::Hook);
    game::OfflineData offline;
    const std::string logged = Logged([&] {
        UpgradeTables::ParseCoil("Ability,Cost\n50,100\n80,16777217\n120,0", coil);
        UpgradeTables::ParseHook("Ability,Cost\r\n5,16777217\r\n+6, 2.5 \r\n", hook);
        UpgradeTables::ParseOfflineEarning("UpgradeCost,MoneyPerSec\n100,1.5\n140,0", offline);
    });
    EXPECT_EQ(logged, "");
    ASSERT_EQ(coil.CurrInfo.size(), 3u);
    EXPECT_EQ(coil.CurrInfo[0].Ability, 50);
    EXPECT_EQ(coil.CurrInfo[1].CurrentCost, 16777217.0) << "the line table keeps doubles";
    EXPECT_EQ(coil.CurrInfo[2].CurrentCost, 0.0) << "the last level's price is never paid";
    ASSERT_EQ(hook.CurrInfo.size(), 2u) << "the empty line after the last line feed is no level";
    EXPECT_EQ(hook.CurrInfo[0].CurrentCost, 16777216.0) << "the hook table's costs are 32-bit floats";
    EXPECT_EQ(hook.CurrInfo[1].Ability, 6);
    EXPECT_EQ(hook.CurrInfo[1].CurrentCost, 2.5);
    ASSERT_EQ(offline.ArrOfflineData.size(), 2u);
    EXPECT_EQ(offline.ArrOfflineData[0].UpgradeCost, 100.0);
    EXPECT_EQ(offline.ArrOfflineData[0].MoneyPerSec, 1.5f);

    ArrayInfo empty(game::UpgradeItems::Hook);
    // A table with just a header is valid and gives no rows; the kind of upgrade set by the
    // constructor stays.
    UpgradeTables::ParseHook("header only", empty);
    EXPECT_TRUE(empty.CurrInfo.empty());
    EXPECT_EQ(empty.TypeFish, game::UpgradeItems::Hook);
}

TEST(UpgradeTablesTest, TheFirstUnsoundLineEndsTheTableWithItsLineInTheLog) {
    struct Case {
        const char* table;
        const char* text;
        std::size_t kept;
        const char* logged;
    };
    const Case cases[] = {
        {"coil", "Ability,Cost\n50,100\n80,x\n120,5", 1,
         "CoilCSV_new line 3: 'x' is not a number of 0 or more"},
        {"coil", "Ability,Cost\n50,100\n80,-300\n120,5", 1,
         "CoilCSV_new line 3: '-300' is not a number of 0 or more"},
        {"coil", "Ability,Cost\n50,nan\n", 0, "CoilCSV_new line 2: 'nan' is not a number of 0 or more"},
        {"coil", "Ability,Cost\n50,1e400", 0, "CoilCSV_new line 2: '1e400' is not a number of 0 or more"},
        {"hook", "Ability,Cost\n5,40\nnope,2.5", 1,
         "HookCSV_new line 3: 'nope' is not a whole number from 1 to 1000000"},
        {"hook", "Ability,Cost\n5,40\n-6,58", 1,
         "HookCSV_new line 3: '-6' is not a whole number from 1 to 1000000"},
        {"hook", "Ability,Cost\n5,40\n\n6,58", 1,
         "HookCSV_new line 3: '' is not a whole number from 1 to 1000000"},
        {"hook", "Ability,Cost\n5,inf", 0, "HookCSV_new line 2: 'inf' is not a number of 0 or more"},
        {"offline", "UpgradeCost,MoneyPerSec\n100,1\nabc,2.5", 1,
         "OfflineEarningCSV line 3: 'abc' is not a number of 0 or more"},
        {"offline", "UpgradeCost,MoneyPerSec\n100,1\n140,-1.3", 1,
         "OfflineEarningCSV line 3: '-1.3' is not a number of 0 or more"},
        {"offline", "UpgradeCost,MoneyPerSec\n100", 0, "OfflineEarningCSV line 2: too few fields"},
    };
    for (const Case& c : cases) {
        // The coil and hook cases share this target and the offline cases use the other, so the
        // count of kept rows must come from the one that was parsed.
        ArrayInfo line(game::UpgradeItems::Coil);
        game::OfflineData offline;
        const std::string logged = Logged([&] {
            if (std::string_view(c.table) == "coil") UpgradeTables::ParseCoil(c.text, line);
            if (std::string_view(c.table) == "hook") UpgradeTables::ParseHook(c.text, line);
            if (std::string_view(c.table) == "offline") UpgradeTables::ParseOfflineEarning(c.text, offline);
        });
        const std::size_t kept =
            std::string_view(c.table) == "offline" ? offline.ArrOfflineData.size() : line.CurrInfo.size();
        EXPECT_EQ(kept, c.kept) << c.text << ": the levels before the line, and no made-up ones after it";
        // Comparing the whole log also shows that nothing is reported for the lines after the
        // first bad one.
        EXPECT_EQ(logged, std::string(c.logged) + ", reading stops\n") << c.text;
    }
}

TEST(UpgradeTablesTest, OfflinePricesAreReadInTheDeviceNotation) {
    struct Case {
        const char* cost;
        char separator;
        std::optional<double> expected;
    };
    // The separator applies to the price column alone; fields are still split at commas. With ','
    // as separator, 2.5 is refused, which ends the table at its first row and leaves one message
    // in the log.
    const Case cases[] = {
        {"140", '.', 140.0}, {"2.5", '.', 2.5},          {" 1e3 ", '.', 1000.0},
        {"140", ',', 140.0}, {"2.5", ',', std::nullopt},  // a point is no decimal separator there
    };
    for (const Case& c : cases) {
        game::OfflineData offline;
        const std::string logged = Logged([&] {
            UpgradeTables::ParseOfflineEarning(std::string("UpgradeCost,MoneyPerSec\n") + c.cost + ",1.5",
                                               offline, c.separator);
        });
        // Asserted, because the checks below read row 0. A refused price leaves no row, hence the
        // early continue.
        ASSERT_EQ(offline.ArrOfflineData.size(), c.expected ? 1u : 0u) << c.cost << " " << c.separator;
        EXPECT_EQ(logged.empty(), c.expected.has_value()) << logged;
        if (!c.expected) continue;
        EXPECT_EQ(offline.ArrOfflineData[0].UpgradeCost, *c.expected) << c.cost << " " << c.separator;
        EXPECT_EQ(offline.ArrOfflineData[0].MoneyPerSec, 1.5f) << "the income is always read with a point";
    }
}

TEST(UpgradeTablesTest, MissingOrEmptyTablesKeepTheScenesButtons) {
    std::string logged;
    engine::Log::Force(true);
    // The sink stays in place across all three reads, so the log can be checked once after the
    // line table and again after the other two.
    engine::Log::SetSink(
        [&logged](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    const tests::TempFolder folder;
    const engine::Resources nothing(folder.Path().string());
    ArrayInfo coil(game::UpgradeItems::Coil);
    // Three blank rows stand for earlier contents, which a missing file must leave alone.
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
    // Empty text, unlike a missing file, does replace the contents: the rows go and State falls
    // from 2 to 0. The button and clip pointers must survive, because the scene sets them once and
    // the parser has nothing to restore them from.
    UpgradeTables::ParseCoil("", coil);
    EXPECT_TRUE(coil.CurrInfo.empty());
    EXPECT_EQ(coil.State, 0);
    EXPECT_EQ(coil.Button, &button);
    EXPECT_EQ(coil.AnimButton, &clip);
    // The same rule for the offline table: two old rows disappear and the button stays.
    offline.ArrOfflineData.resize(2);
    offline.Button = coil.Button;
    UpgradeTables::ParseOfflineEarning("header only", offline);
    EXPECT_TRUE(offline.ArrOfflineData.empty());
    EXPECT_EQ(offline.Button, coil.Button);
}

// Reads the real game data, where 12 sections of 3 steps make 36 rows. Both columns must rise
// strictly from row to row, so each step reaches deeper and costs more than the one before. This
// includes the last row, whose cost is not 0 as in the small test tables.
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
