/*
 * Tests the achievement record and the table that defines it. Table rows of one kind become the
 * tiers of one achievement, the saved record is aligned with these definitions, and reported
 * values then move progress and unlock tiers in the record. The model tests run on small tables
 * given as text, while the last test holds the shipped achievements against the shipped upgrade
 * tables. A tier unlocks on an exact value, so a need that is never reported would be out of
 * reach.
 */
#include "engine/io/Resources.h"
#include "game/core/AchievementData.h"
#include "game/economy/ArrayInfo.h"
#include "game/economy/OfflineData.h"
#include "game/economy/UpgradeTables.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/AchievementTable.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using game::AchievementData;
using game::AchievementManager;
using Kind = game::PropertyTypeForAchiev;

/// A model over a record, with the definitions given in table text.
class AchievementModelTest : public ::testing::Test {
protected:
    // Aligns whatever the record already holds, so a test that plays an older save fills the
    // record before calling this. The viewed flag starts as true so that unlocking a tier can be
    // seen to clear it.
    void Define(const char* rows) {
        manager.Definitions =
            game::AchievementTable::Parse(std::string("Kind,Name,Key,Needed,Reward\n") + rows);
        AchievementManager::AlignRecord(manager.Definitions, record);
        manager.achievData = &record;
        record.AchievementWindowViewed = true;
        AchievementManager::Instance = &manager;
    }
    // Instance is class-wide and points at this fixture's manager, so it has to be cleared before
    // the manager goes.
    ~AchievementModelTest() override { AchievementManager::Instance = nullptr; }
    const AchievementData::PropData& Saved(std::size_t entry, std::size_t tier) const {
        return record.AchievementDataProp[entry].NumberOfUpdates[tier];
    }

    // Declared before the manager, which points at it, so that it outlives the manager.
    AchievementData record;
    AchievementManager manager;
};

TEST_F(AchievementModelTest, OnlyAnExactValueReachesATierAndLaterTiersShowTheLastValue) {
    Define("ImproveHook,H5,k,5,10\nImproveHook,H10,k,10,20\nReachTheDepth,D100,k,100,5\n");
    manager.AddValue(Kind::ImproveHook, 4);  // nothing was reported yet: 0 + 4
    EXPECT_EQ(Saved(0, 0).Progress, 4);
    EXPECT_EQ(manager.iconAnimation, AchievementManager::AchievementsIdle);
    manager.AddValue(Kind::ImproveHook, 1);
    EXPECT_TRUE(Saved(0, 0).Unlocked);
    EXPECT_FALSE(Saved(0, 1).Unlocked);
    EXPECT_EQ(Saved(0, 1).Progress, 5);
    EXPECT_EQ(manager.GetOldValue(Kind::ImproveHook), 5);
    EXPECT_FALSE(record.AchievementWindowViewed);
    EXPECT_EQ(manager.iconAnimation, AchievementManager::AchievementsActiveAnim);
    // A reached tier keeps its progress; a lower report overwrites the unreached ones.
    manager.SetValue(Kind::ImproveHook, 3);
    EXPECT_EQ(Saved(0, 0).Progress, 5);
    EXPECT_EQ(Saved(0, 1).Progress, 3);
    // A depth that jumps over the needed one reaches nothing.
    manager.SetValue(Kind::ReachTheDepth, 90);
    manager.SetValue(Kind::ReachTheDepth, 110);
    // Progress of 110 against a need of 100 stays locked, so a reached tier is told by its flag
    // and not by comparing numbers.
    EXPECT_FALSE(Saved(1, 0).Unlocked);
    EXPECT_EQ(Saved(1, 0).Progress, 110);
    // A kind without a definition changes nothing.
    const AchievementData before = record;
    manager.SetValue(Kind::CatchNthRareFishes, 1);
    EXPECT_EQ(record, before);
}

TEST_F(AchievementModelTest, TheRecordKeepsMatchingTiersAndRestartsTiersWhoseNeedsChanged) {
    // Tier 0 needs 1, as the new table does, and is kept. Tier 1 was saved with a need of 7 but is
    // now defined with 5, so its progress of 3 is dropped.
    record.AchievementDataProp.push_back(
        {{{1, 1, true, true}, {7, 3, false, false}}, Kind::ImproveHook, false});
    Define("ImproveHook,H1,k,1,10\nImproveHook,H5,k,5,20\nImproveHook,H9,k,9,20\nImproveOffline,O1,k,1,1\n");
    ASSERT_EQ(record.AchievementDataProp.size(), 2u);
    EXPECT_EQ(Saved(0, 0), (AchievementData::PropData{1, 1, true, true}));
    EXPECT_EQ(Saved(0, 1), (AchievementData::PropData{5, 0, false, false}));
    EXPECT_EQ(Saved(0, 2).NeededValue, 9);
    EXPECT_EQ(record.AchievementDataProp[1].PropertyType, Kind::ImproveOffline);
}

TEST_F(AchievementModelTest, CompletionsOfEarlierLaunchesCountTowardsAllComplete) {
    Define("ImproveHook,H1,k,1,10\nImproveOffline,O1,k,1,1\n");
    record.AchievementDataProp[0].AchievementCompleted = true;
    manager.countCompletedAchiev = 1;  // what the start-up counts from this record
    // The one counted earlier and the one completed here make two, which is the number of defined
    // achievements.
    manager.AllAchievCollected(1);
    EXPECT_TRUE(record.AllachievementComplete);
}

TEST(AchievementTableTest, UnsoundLinesAreLeftOut) {
    const auto table = game::AchievementTable::Parse(
        "Kind,Name,Key,Needed,Reward\n"
        "ImproveHook,H1,k,1,10\n"
        "ImproveHook,H1,k,1,10\n"  // does not grow
        "Fly,F,k,1,1\n"            // no such kind
        "ImproveHook,H0,k,0,1\n"   // needed below 1
        "ImproveHook,H2,k,2,-1\n"  // negative reward
        "ImproveHook,H3,,3,1\n"    // no caption
        "ImproveHook,H4,k,4\n"     // too few cells
        "ImproveHook,H9,k,9,5\r\n");
    ASSERT_EQ(table.size(), 1u);
    // The rows with 2, 3 and 4 do grow past 1, so they fall out for their own defects alone, and 9
    // still follows 1 as the second tier.
    ASSERT_EQ(table[0].NumberOfUpdates.size(), 2u);
    EXPECT_EQ(table[0].NumberOfUpdates[1].NeededValue, 9);
}

// A tier is reached only on a value its feeder really reports: upgrade counts run from 1 to the
// number of upgrades a table offers, depths are those of the line's levels after the first.
TEST(AchievementTableTest, EveryShippedNeededValueIsOneItsFeederReports) {
    const engine::Resources shipped(FISHING_DATA_DIR);
    game::ArrayInfo coil(game::UpgradeItems::Coil);
    game::ArrayInfo hook(game::UpgradeItems::Hook);
    game::OfflineData offline;
    game::UpgradeTables::ReadCoil(shipped, coil);
    game::UpgradeTables::ReadHook(shipped, hook);
    game::UpgradeTables::ReadOfflineEarning(shipped, offline);
    std::set<int> depths;
    for (std::size_t level = 1; level < coil.CurrInfo.size(); ++level)
        depths.insert(coil.CurrInfo[level].Ability);
    // A table of 10 levels offers 9 upgrades. The cast comes before the subtraction, so an empty
    // table gives -1 and fails the checks instead of wrapping round to a huge size.
    const auto upgrades = [](std::size_t levels) { return static_cast<int>(levels) - 1; };

    const auto table = game::AchievementTable::Read(shipped);
    ASSERT_FALSE(table.empty());
    for (const game::PropertiesForAchiev& achievement : table)
        for (const game::PropertiesForAchiev::PropData& tier : achievement.NumberOfUpdates) {
            SCOPED_TRACE(tier.Name);
            switch (achievement.PropertyType) {
                case Kind::ImproveFishingLine:
                    // An upper limit is enough here, since counts rise one by one and the parser
                    // drops needs below 1.
                    EXPECT_LE(tier.NeededValue, upgrades(coil.CurrInfo.size()));
                    break;
                case Kind::ImproveHook:
                    EXPECT_LE(tier.NeededValue, upgrades(hook.CurrInfo.size()));
                    break;
                case Kind::ImproveOffline:
                    EXPECT_LE(tier.NeededValue, upgrades(offline.ArrOfflineData.size()));
                    break;
                case Kind::ReachTheDepth:
                    // Depths jump from level to level, so the needed value must be one of them
                    // exactly.
                    EXPECT_TRUE(depths.count(tier.NeededValue));
                    break;
                default:
                    ADD_FAILURE() << "nothing reports kind " << static_cast<int>(achievement.PropertyType);
            }
        }
}

}  // namespace
