/*
 * Tests what a cast places in the sections, and then the state dump that describes it. Regular
 * fish come from one queue per section and go to fixed lanes, while rare fish and rubbish go to
 * target depths spread evenly over the stack height. With the stack starting at 0, section k spans
 * 12 units from -12(k + 1) inclusive up to -12k exclusive, and a target belongs to the section
 * whose span holds it. Some tests cast again after ending the run, because the next cast must
 * bring back or clear what the last one left.
 */
#include "engine/core/Scene.h"
#include "game/core/GameControl.h"
#include "game/population/LayoutRect.h"
#include "game/scene/PopulationState.h"
#include "tests/game/population/PopulationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using game::FishScript;
using game::GenerateSections;

class SpawningTest : public tests::PopulationFixture {
protected:
    // Matches by parent transform, so a fish hung elsewhere, as on a hook, gives -1.
    int SectionOf(const FishScript& fish) const {
        const auto& sections = GenerateSections::TotalSections;
        for (std::size_t k = 0; k < sections.size(); ++k)
            if (fish.GetTransform().Parent() == &sections[k]->GetTransform()) return static_cast<int>(k);
        return -1;
    }
    // Skips groups that got no fish, so a place in the result is not a group index once one is
    // left out.
    std::vector<int> RareSections() const {
        std::vector<int> placed;
        for (const game::RareData& group : Spawner().RarePool.RareData)
            if (!group.ListWithRareFishScript.empty()) placed.push_back(group.NumberOfSection);
        return placed;
    }
    /// The rare group whose species each fish is.
    std::vector<int> Species(const std::vector<engine::Ref<FishScript>>& fish) const {
        // A fish whose data matches no group adds nothing, which shows up as a list that is too
        // short.
        const auto& groups = Spawner().RarePool.RareData;
        std::vector<int> species;
        for (const FishScript* one : Alive(fish))
            for (std::size_t g = 0; g < groups.size(); ++g)
                if (groups[g].RareDataSctipt == one->FishData) species.push_back(static_cast<int>(g));
        return species;
    }
    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        // Moves on by one character, so overlapping matches count too: "aa" is found twice in
        // "aaa".
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }
};

TEST_F(SpawningTest, RegularFishFillTheLanesInTurnAtACastAndComeBackToTheirSectionAtTheNext) {
    Config config = Sized(2, 7, 0, 0);
    config.Row = 3;
    Build(config);
    const float bound = game::GameControl::BoundsScreen;
    // The first pass leaves one fish off its section, and the second checks that the cast has put
    // it back, upright and in its lane.
    for (int cast = 0; cast < 2; ++cast) {
        Cast();
        for (int k = 0; k < 2; ++k) {
            const std::vector<FishScript*> fish = Regular(k);
            ASSERT_EQ(fish.size(), 7u);
            // Three lanes share 12 units, 4 each, with fish at the lane centres -2, -6 and -10;
            // fish i takes lane i % 3, so fish 6 is back at -2.
            const std::vector<float> lanes = {-2.0f, -6.0f, -10.0f, -2.0f, -6.0f, -10.0f, -2.0f};
            for (std::size_t i = 0; i < fish.size(); ++i) {
                const engine::Transform& placement = fish[i]->GetTransform();
                EXPECT_EQ(SectionOf(*fish[i]), k);
                EXPECT_FLOAT_EQ(placement.LocalPosition().y, lanes[i]) << "fish " << i << " of section " << k;
                EXPECT_LE(std::abs(placement.LocalPosition().x), bound);
                EXPECT_FLOAT_EQ(placement.Rotation(), 0.0f);
            }
        }
        // Between casts the run hooks a fish: it hangs, turned, in the hook's box.
        engine::GameObject& box = t.app.GetScene().Create("Box");
        FishScript& hooked = *Regular(1)[3];
        // From here SectionOf gives -1 for this fish until a cast makes its section the parent
        // again.
        hooked.GetTransform().SetParent(&box.GetTransform(), true);
        hooked.TheFishCaught(hooked.GetTransform());
        EndRun();
    }
    EXPECT_EQ(Spawner().dictionaryWithRegularFish.at(1).size(), 7u) << "the queue never grows or shrinks";
}

TEST_F(SpawningTest, WithOneLaneEveryFishSwimsAtHalfTheSectionHeight) {
    Config config = Sized(1, 5, 0, 0);
    config.Row = 1;
    Build(config);
    Cast();
    for (const FishScript* fish : Regular(0)) EXPECT_FLOAT_EQ(fish->GetTransform().LocalPosition().y, -6.0f);
}

TEST_F(SpawningTest, RareDepthsAreEvenlySpacedAndHoldTheirSpeciesAndTheOneAbove) {
    // 30 sections of 12 give -360; ten groups put a target every 36 units.
    Build(Sized(30, 0, 10, 0));
    Cast();
    std::vector<int> expected;
    for (int g = 0; g < 10; ++g) expected.push_back(3 * g + 2);  // -36 lies in [-36, -24): section 2
    EXPECT_EQ(RareSections(), expected);
    const auto& groups = Spawner().RarePool.RareData;
    EXPECT_EQ(Species(groups[0].ListWithRareFishScript), (std::vector<int>{0}))
        << "the first depth holds species 0 only";
    // A depth holds its own species first and then that of the depth above it; the first depth has
    // none above, so the total is 1 + 9 * 2 = 19.
    EXPECT_EQ(Species(groups[1].ListWithRareFishScript), (std::vector<int>{1, 0}));
    EXPECT_EQ(Species(groups[9].ListWithRareFishScript), (std::vector<int>{9, 8}));
    EXPECT_EQ(Spawner().GoRareType.size(), 19u);
    EXPECT_EQ(Count(t.logged, "ProfitPerCatch >>>>>>  "), 18) << "one line per fish after the first depth";
    EXPECT_NE(t.logged.find("ProfitPerCatch >>>>>>  40\n"), std::string::npos) << t.logged;
    for (const game::RareData& group : groups)
        for (const FishScript* fish : Alive(group.ListWithRareFishScript)) {
            EXPECT_EQ(SectionOf(*fish), group.NumberOfSection);
            // Keeps the whole fish inside its section, whose top is local 0: a height of 2 allows
            // -11 to -1.
            const float half = 0.5f * fish->GetGameObject().Get<game::LayoutRect>()->Height();
            const float y = fish->GetTransform().LocalPosition().y;
            EXPECT_TRUE(y >= -12.0f + half && y <= -half) << y;
            EXPECT_FLOAT_EQ(fish->GetTransform().Position().x, 0.0f) << "at the template's horizontal place";
        }
}

TEST_F(SpawningTest, TargetHeightsAccumulateTheirRoundingToOneDecimalHalvesToEven) {
    // -(12 * 8 + 1) / 8 = -12.125: the targets are -12.125, then -24.25 rounded to -24.2 (ties to
    // even), -36.325 rounded to -36.3, ... Shifting the stack up by 0.78 puts the top of section 0 at
    // -0.22, so section 1 spans [-24.22, -12.22): it holds -24.2, where -24.25 or -24.3 would miss it.
    Config config = Sized(8, 0, 8, 0);
    config.OffsetFromCanvas = 1;
    config.spawnerPosition = {0.0f, 0.78f};
    Build(config);
    Cast();
    // Section 2 spans [-36.22, -24.22) and stays empty, because -24.2 falls just above it and
    // -36.3 just below.
    EXPECT_EQ(RareSections(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(Spawner().RarePool.RareData[7].ListWithRareFishScript.empty())
        << "its target -96.8 lies below the stack";
}

TEST_F(SpawningTest, RubbishTakesAtMostOneSectionPerTargetAndEndOfRunForgetsTheGroups) {
    // 12 sections give -144 and six groups a target every 24 units: -24 is the lower end of
    // section 1, and -144 that of section 11.
    Build(Sized(12, 0, 0, 6));
    Cast();
    const auto& pool = Spawner().GarbagePool;
    std::vector<int> placed;
    for (const game::AdditionalTypePool& group : pool) {
        ASSERT_EQ(group.ListWithGarbageScript.size(), 1u);
        const FishScript* item = group.ListWithGarbageScript[0].Get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(SectionOf(*item), group.NumberOfSection);
        EXPECT_EQ(item->FishData, group.OceanRubbishData);
        placed.push_back(group.NumberOfSection);
    }
    EXPECT_EQ(placed, (std::vector<int>{1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(Spawner().goOceanRubbishType.size(), 6u);

    EndRun();
    for (const game::AdditionalTypePool& group : pool) EXPECT_TRUE(group.ListWithGarbageScript.empty());
    EXPECT_EQ(pool[5].NumberOfSection, 11) << "kept until the next placement";
    // A copy, because the next cast replaces the list.
    const std::vector<engine::Ref<engine::GameObject>> before = Spawner().goOceanRubbishType;
    // The handles read as null once the object is destroyed, so a raw pointer is needed to ask the
    // object itself. It may be used until the frame ends; after the step the object is looked up
    // by its id instead.
    engine::GameObject* first = before.front().Get();
    ASSERT_NE(first, nullptr);
    Cast();
    EXPECT_TRUE(first->IsDestroyed()) << "the last cast's rubbish goes at the end of this frame";
    for (const engine::Ref<engine::GameObject>& item : before)
        EXPECT_FALSE(item) << "and reads as gone at once";
    Step();
    EXPECT_EQ(t.app.GetScene().FindById(before.front().ObjectId()), nullptr);
    EXPECT_EQ(Spawner().goOceanRubbishType.size(), 6u);
}

TEST_F(SpawningTest, MoreRubbishGroupsThanSectionsStillPutAtMostOneItemInASection) {
    // A step of -6 over 12-unit sections: the second target, -12, is the boundary the first section
    // already owns, so no later section can take it.
    Build(Sized(4, 0, 0, 8));
    Cast();
    std::set<int> sections;
    for (const auto& group : Spawner().GarbagePool)
        for (const FishScript* item : Alive(group.ListWithGarbageScript))
            EXPECT_TRUE(sections.insert(SectionOf(*item)).second);
    // -6 and -12 both lie in section 0, whose span is [-12, 0). The second target stays unplaced,
    // and so do those after it, although -18 would lie in section 1.
    EXPECT_EQ(Spawner().goOceanRubbishType.size(), 1u);
}

TEST_F(SpawningTest, NoGroupsPlaceNothingAndAMissingQueueIsReportedAndSkipped) {
    Build(Sized(3, 2, 0, 0));
    // Removed after the build, so the cast meets a section whose queue is missing.
    Spawner().dictionaryWithRegularFish.erase(1);
    Cast();
    EXPECT_TRUE(Spawner().GoRareType.empty());
    EXPECT_TRUE(Spawner().goOceanRubbishType.empty());
    EXPECT_NE(t.logged.find("pool with tag 1 doesn't excist"), std::string::npos) << t.logged;
    EXPECT_FLOAT_EQ(Regular(2)[0]->GetTransform().LocalPosition().y, -2.0f)
        << "the other sections are placed";
}

}  // namespace

namespace {

class PopulationStateTest : public tests::PopulationFixture {};

TEST_F(PopulationStateTest, TheSpawnerRegistersWhenCreatedAndTheDumpShowsSectionsAndFish) {
    game::UpgradeButtonsControl::AllOfUpdates = 7;
    // Calls the builder directly, so that the listener lists can be checked before a frame has
    // run.
    built = game::PopulationBuilder::Build(t.app.GetScene(), *registry, camera, Sized(3, 2, 1, 1));
    t.app.GetScene().Begin();
    // Registered at creation, before any component's first frame (the hook registers only then).
    ASSERT_TRUE(registry->startCatching && registry->endCatching);
    EXPECT_EQ(*registry->startCatching,
              (std::vector<game::IStartCatсhingListener*>{built.sections, built.spawner}));
    EXPECT_EQ(*registry->endCatching, (std::vector<game::IEndCatchingListener*>{built.spawner}));
    EXPECT_EQ(game::GenerateFishControl::Instance, built.spawner);

    t.Frames(1);
    Cast();
    // Woken by hand: the cast's own waking comes a second later, so section 1 is the one awake in
    // the dump.
    Sections().EnableFishComponents(1);
    const nlohmann::json sections = game::PopulationState::Sections();
    EXPECT_EQ(sections.at("count"), 3);
    EXPECT_EQ(sections.at("NumberOfUpdates"), 2);
    EXPECT_EQ(sections.at("HeightAllSections"), -36.0);
    EXPECT_EQ(sections.at("awake"), nlohmann::json::array({1}));
    const nlohmann::json fish = game::PopulationState::Fish();
    ASSERT_EQ(fish.size(), 3u);
    // -36 over one rare group and one rubbish group: both targets fall in section 2.
    ASSERT_EQ(fish[2].size(), 4u) << fish.dump();
    // The two regular fish come first in the list, then the rare one, then the rubbish.
    EXPECT_EQ(fish[2][2].at("kind"), "rare");
    EXPECT_EQ(fish[2][3].at("kind"), "rubbish");
    const nlohmann::json& first = fish[1][0];
    EXPECT_EQ(first.at("skin"), Regular(1).front()->FishData->SkinName);
    EXPECT_EQ(first.at("awake"), true);
    EXPECT_EQ(first.at("CatchedFish"), false);
    // The dump gives world height, not the height within the section.
    EXPECT_FLOAT_EQ(first.at("y").get<float>(), Regular(1).front()->GetTransform().Position().y);
}

}  // namespace
