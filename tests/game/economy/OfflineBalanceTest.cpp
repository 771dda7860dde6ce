#include "engine/io/Resources.h"
#include "game/economy/UpgradeTables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

// A stage of play as measured: the line and hook levels and what fishing earned per second there.
struct Stage {
    int line = 0;
    int hook = 0;
    double moneyPerSecond = 0.0;
};

std::vector<Stage> MeasuredStages() {
    std::ifstream file(std::string(FISHING_TEST_DIR) + "/data/ActiveIncome.csv");
    std::vector<Stage> stages;
    for (std::string row; std::getline(file, row);) {
        if (row.empty() || row.front() == '#') continue;
        std::istringstream cells(row);
        Stage stage;
        char comma = 0;
        cells >> stage.line >> comma >> stage.hook >> comma >> stage.moneyPerSecond;
        stages.push_back(stage);
    }
    return stages;
}

// What reaching `levels` of a line costs: the price of every step below it.
double CostOfReaching(const ArrayInfo& line, int levels) {
    return std::accumulate(line.CurrInfo.begin(), line.CurrInfo.begin() + levels, 0.0,
                           [](double sum, const ArrayInfo::Info& level) { return sum + level.CurrentCost; });
}

// Offline income helps and never replaces play: each level pays per second at most what fishing
// earns at the stage a player has reached by the time they have earned that level's price, spending
// what they earn on the line and the hook (the earliest such player, so the lowest rate).
TEST(OfflineBalanceTest, NoOfflineLevelPaysMoreThanFishingAtTheStageItIsFirstAffordable) {
    const engine::Resources resources(FISHING_DATA_DIR);
    ArrayInfo line{UpgradeItems::Coil};
    ArrayInfo hook{UpgradeItems::Hook};
    OfflineData offline;
    UpgradeTables::ReadCoil(resources, line);
    UpgradeTables::ReadHook(resources, hook);
    UpgradeTables::ReadOfflineEarning(resources, offline);
    const std::vector<Stage> stages = MeasuredStages();
    ASSERT_FALSE(stages.empty());
    ASSERT_EQ(offline.ArrOfflineData.size(), 20u);
    for (const Stage& stage : stages) {
        ASSERT_LT(static_cast<std::size_t>(stage.line), line.CurrInfo.size());
        ASSERT_LT(static_cast<std::size_t>(stage.hook), hook.CurrInfo.size());
    }
    double offlinePrice = 0.0;
    for (std::size_t level = 0; level < offline.ArrOfflineData.size(); ++level) {
        const Stage* reached = &stages.front();
        for (const Stage& stage : stages)
            if (CostOfReaching(line, stage.line) + CostOfReaching(hook, stage.hook) <= offlinePrice)
                reached = &stage;
        EXPECT_LE(offline.ArrOfflineData[level].MoneyPerSec, reached->moneyPerSecond)
            << "offline level " << level << " (bought for " << offlinePrice << " in all) against line "
            << reached->line << ", hook " << reached->hook;
        offlinePrice += offline.ArrOfflineData[level].UpgradeCost;
    }
}

}  // namespace
}  // namespace game
