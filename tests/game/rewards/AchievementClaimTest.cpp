#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "game/core/AchievementData.h"
#include "game/core/DataManagerScript.h"
#include "game/rewards/AchievementControl.h"
#include "game/rewards/AchievementItem.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/AchievementTable.h"
#include "game/rewards/WindowAchievements.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using game::AchievementManager;
using Kind = game::PropertyTypeForAchiev;

/// The shipped line achievement's tiers: its row is the first of the list.
const game::PropertiesForAchiev& LineAchievement() {
    static const std::vector<game::PropertiesForAchiev> table =
        game::AchievementTable::Read(engine::Resources(FISHING_DATA_DIR));
    return table.front();
}

/// What a case does, one step after the other.
enum class Step {
    ReachTier1,  ///< the line's upgrade count reaches the first tier's needed value
    ReachTier2,
    ReachAll,  ///< every tier reached
    Open,      ///< the list opens and its claim buttons come to life
    Claim,     ///< a tap on the row's claim button, in the same frame as anything before it
    Frames,    ///< a second of frames: the coins of a claim arrive
    Restart,   ///< the game pauses (saving), ends, and starts again over the same saves
};

/// The real play scene from the shipped data, launched again over its saves on `Restart`.
class Game {
public:
    Game() { Launch(); }

    void Do(Step step) {
        switch (step) {
            case Step::ReachTier1:
                return Reach(1);
            case Step::ReachTier2:
                return Reach(2);
            case Step::ReachAll:
                return Reach(LineAchievement().NumberOfUpdates.size());
            case Step::Open:
                game::WindowAchievements::Instance->OpenAchievements();
                return m_launch->Frames(60);
            case Step::Claim:
                return ClaimButton().Click();
            case Step::Frames:
                return m_launch->Frames(60);
            case Step::Restart:
                m_launch->app.Pause(true);
                Launch();
                return;
        }
    }

    double Money() const { return m_launch->app.DumpState()["money"]["ScoreTotalMoney"].get<double>(); }
    const game::AchievementData::AchievementDataProperties& Saved() const {
        return game::DataManagerScript::Instance()->AchievData.AchievementDataProp.front();
    }
    bool RowShown() const { return Row().GetGameObject().ActiveSelf(); }
    bool RowClaimable() const { return Row().Claimable(); }

private:
    void Launch() {
        m_launch.reset();
        m_launch = std::make_unique<tests::GameFixture>(tests::GameFixture::Options{.dataFolder = m_data});
        const engine::Resources resources(FISHING_DATA_DIR);
        game::PlaySceneBuilder(m_launch->app,
                               game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json"))
            .Build();
        m_launch->Frames(2);
    }
    /// The upgrade count reaches `tiers` needed values, each reported as the upgrades do.
    void Reach(std::size_t tiers) {
        const int needed = LineAchievement().NumberOfUpdates[tiers - 1].NeededValue;
        for (int count = m_reported + 1; count <= needed; ++count)
            AchievementManager::SetValue(Kind::ImproveFishingLine, count);
        m_reported = needed;
    }
    game::AchievementItem& Row() const {
        return *game::WindowAchievements::Instance->AchievementControl->AchievementItem.front();
    }
    engine::Button& ClaimButton() const {
        return *game::WindowAchievements::Instance->AchievementControl->Buttons.front();
    }

    // The saves outlive each launch.
    tests::TempFolder m_folder;
    std::string m_data = m_folder.File("data");
    std::unique_ptr<tests::GameFixture> m_launch;
    int m_reported = 0;
};

struct ClaimCase {
    const char* what;
    std::vector<Step> steps;
    /// Rewards paid, by tier index.
    std::vector<std::size_t> paid;
    /// The first tier whose reward is not taken afterwards.
    std::size_t currentTier;
    bool claimable;
    bool completed;
    bool rowShown;
};

TEST(AchievementClaimTest, EachClaimPaysOneReachedTierOnce) {
    using enum Step;
    const std::size_t last = LineAchievement().NumberOfUpdates.size() - 1;
    std::vector<Step> claimEveryTier = {ReachAll, Open};
    std::vector<std::size_t> everyTier;
    for (std::size_t tier = 0; tier <= last; ++tier) {
        claimEveryTier.insert(claimEveryTier.end(), {Claim, Frames});
        everyTier.push_back(tier);
    }
    const ClaimCase cases[] = {
        {"a claim with nothing reached", {Open, Claim, Frames}, {}, 0, false, false, true},
        {"a claim while the list is closed", {ReachTier1, Claim, Frames}, {}, 0, true, false, true},
        {"tier 2 reached while tier 1 is unclaimed",
         {ReachTier2, Open, Claim, Frames},
         {0},
         1,
         true,
         false,
         true},
        {"both of them, one after the other",
         {ReachTier2, Open, Claim, Frames, Claim, Frames},
         {0, 1},
         2,
         false,
         false,
         true},
        {"a claim twice", {ReachTier1, Open, Claim, Frames, Claim, Frames}, {0}, 1, false, false, true},
        {"a second claim while the coins of the first fly",
         {ReachTier1, Open, Claim, Claim, Frames},
         {0},
         1,
         false,
         false,
         true},
        {"the next tier's claim while the coins fly",
         {ReachTier2, Open, Claim, Claim, Frames},
         {0, 1},
         2,
         false,
         false,
         true},
        {"the last tier", claimEveryTier, everyTier, last + 1, false, true, false},
        {"a claim after a restart", {ReachTier1, Restart, Open, Claim, Frames}, {0}, 1, false, false, true},
        {"a claimed tier after a restart",
         {ReachTier1, Open, Claim, Frames, Restart, Open, Claim, Frames},
         {0},
         1,
         false,
         false,
         true},
        {"the finished achievement after a restart",
         [&] {
             std::vector<Step> steps = claimEveryTier;
             steps.insert(steps.end(), {Restart, Open, Claim, Frames});
             return steps;
         }(),
         everyTier, last + 1, false, true, false},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.what);
        Game game;
        const double before = game.Money();
        for (const Step step : c.steps) game.Do(step);
        double expected = before;
        for (const std::size_t tier : c.paid) expected += LineAchievement().NumberOfUpdates[tier].RewardValue;
        EXPECT_DOUBLE_EQ(game.Money(), expected);
        std::size_t current = 0;
        while (current < game.Saved().NumberOfUpdates.size() &&
               game.Saved().NumberOfUpdates[current].PickUpTheReward)
            ++current;
        EXPECT_EQ(current, c.currentTier);
        EXPECT_EQ(game.RowClaimable(), c.claimable);
        EXPECT_EQ(game.Saved().AchievementCompleted, c.completed);
        EXPECT_EQ(game.RowShown(), c.rowShown);
    }
}

}  // namespace
