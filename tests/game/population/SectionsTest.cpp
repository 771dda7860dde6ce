/*
 * Tests the vertical stack of fish sections: its layout and class-wide totals after a build, the
 * delayed waking that follows a cast, and the camera tracking that wakes and sleeps sections.
 * Depth runs towards negative y, and a section is 12 units high. A test sets the class-wide inputs
 * it needs, builds the scene from a small config, then drives it with casts and seconds or with
 * camera moves and steps. The outcome is read back from the class-wide totals, the tracker's index
 * and offset, and which fish are awake.
 */
#include "game/population/LayoutRect.h"
#include "tests/game/population/PopulationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using game::GenerateSections;

class SectionsTest : public tests::PopulationFixture {};

TEST_F(SectionsTest, SectionsStackOnePitchApartBelowTheShiftAndPublishTheirTotals) {
    Config config = Sized(4, 2, 0, 0);
    config.OffsetFromCanvas = 1;
    game::UpgradeButtonsControl::AllOfUpdates = 9;
    Build(config);
    ASSERT_EQ(GenerateSections::TotalSections.size(), 4u);
    // The last top is at -1 - 36 = -37, and one more height of 12 gives the -49 expected for the
    // whole stack.
    for (int k = 0; k < 4; ++k) {
        const engine::GameObject& section = *GenerateSections::TotalSections[static_cast<std::size_t>(k)];
        EXPECT_FLOAT_EQ(section.GetTransform().Position().y, -1.0f - 12.0f * static_cast<float>(k));
        EXPECT_EQ(section.GetTransform().Parent(), &built.spawnerObject->GetTransform());
        EXPECT_EQ(Regular(k).size(), 2u) << "each section is filled as it is made";
        EXPECT_EQ(Spawner().FishPool[static_cast<std::size_t>(k)].ParentAfterGenerateSect, &section);
    }
    EXPECT_FLOAT_EQ(GenerateSections::HeightAllSections, -49.0f);
    EXPECT_EQ(GenerateSections::NumberOfUpdates, 2) << "9 levels over 4 sections, the remainder dropped";
    EXPECT_FLOAT_EQ(GenerateSections::SectionHeight(), 12.0f);
    EXPECT_TRUE(AwakeSections().empty()) << "fish are created dormant";
}

TEST_F(SectionsTest, LineUpgradesPerSectionUseIntegerDivision) {
    struct Case {
        int sections;
        int levels;
        int expected;
    };
    // 25 / 10 drops its remainder to 2, and 5 / 10 comes to 0 because there are fewer levels than
    // sections.
    for (const Case& c : {Case{10, 25, 2}, Case{10, 5, 0}, Case{3, 30, 10}}) {
        // Each build stands for a new play scene.
        game::ClassWideState::ResetForNewScene();
        game::UpgradeButtonsControl::AllOfUpdates = c.levels;
        tests::PopulationFixture::Config config = Sized(c.sections, 0, 0, 0);
        game::PopulationBuilder::Build(t.app.GetScene(), *registry, camera, config);
        t.app.GetScene().Begin();
        t.Frames(1);
        EXPECT_EQ(GenerateSections::NumberOfUpdates, c.expected) << c.levels << " levels over " << c.sections;
    }
}

TEST_F(SectionsTest, AnEmptyPoolMakesNoSectionsAndTrackingDoesNothing) {
    Config config = Sized(1, 1, 0, 0);
    // With no regular pools there is no section to divide the 25 levels by, so the result must be
    // 0, and the total height is the offset of 3 alone.
    config.regular.clear();
    config.OffsetFromCanvas = 3;
    game::UpgradeButtonsControl::AllOfUpdates = 25;
    Build(config);
    EXPECT_TRUE(GenerateSections::TotalSections.empty());
    EXPECT_EQ(GenerateSections::NumberOfUpdates, 0);
    EXPECT_FLOAT_EQ(GenerateSections::HeightAllSections, -3.0f);
    MoveCamera(-100.0f);
    Step();
    EXPECT_EQ(Sections().indexOfSection, 0);
    Cast();
    // Runs past the one-second delay of the cast, so the waking itself has to cope with an empty
    // list.
    Seconds(1.5);
}

TEST_F(SectionsTest, ACastWakesTheTurningSectionAndItsNeighboursOneSecondLater) {
    struct Case {
        int current;
        std::vector<int> awake;
    };
    Build(Sized(5, 2, 0, 0));
    // One past the last is where a long line table ends; the ends of the int range come from damaged saves.
    const int kMax = std::numeric_limits<int>::max();
    const int kMin = std::numeric_limits<int>::min();
    // The turning section and its two neighbours wake if they exist: 5 names 4, 5 and 6, of which
    // a stack of five has just 4. At the int limits a neighbour's index would overflow, and
    // nothing may wake.
    for (const Case& c : {Case{2, {1, 2, 3}}, Case{0, {0, 1}}, Case{4, {3, 4}}, Case{5, {4}}, Case{kMax, {}},
                          Case{kMin, {}}}) {
        for (int s = 0; s < 5; ++s) Sections().DisableFishComponents(s);
        game::RodScript::CurrentSection = c.current;
        Cast();
        Seconds(0.95);
        EXPECT_TRUE(AwakeSections().empty()) << "still waiting, turning section " << c.current;
        Seconds(0.1);
        EXPECT_EQ(AwakeSections(), c.awake) << "turning section " << c.current;
        EndRun();
    }
}

TEST_F(SectionsTest, ACameraThatJumpsIsCaughtUpOneBoundaryPerStepWakingOnlyOnTheWayUp) {
    Build(Sized(6, 2, 0, 0));
    // The camera starts at the surface; with a border of height 0 the bands are the sections.
    ASSERT_FLOAT_EQ(Sections().defaultOffset, 0.0f);
    MoveCamera(-50.0f);  // inside section 4, five boundaries down in one jump
    // The offset is the next boundary below the camera, so the index settles at the camera's band
    // plus one: -50 lies in band 4, between -48 and -60, which gives 5.
    for (int expected = 1; expected <= 5; ++expected) {
        Step();
        EXPECT_EQ(Sections().indexOfSection, expected);
    }
    Step();
    EXPECT_EQ(Sections().indexOfSection, 5) << "level with the camera now";
    EXPECT_FLOAT_EQ(Sections().offset, -60.0f);
    EXPECT_TRUE(AwakeSections().empty()) << "nothing wakes on the way down";

    MoveCamera(-5.0f);  // back into band 0 in one jump
    Step();
    EXPECT_EQ(AwakeSections(), (std::vector<int>{2, 3})) << "into band 3: 2 and 3 wake, 4 sleeps";
    // Three of these steps climb through bands 2, 1 and 0; the last two find nothing to cross.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(AwakeSections(), (std::vector<int>{0})) << "each crossing slept the band below it";
    EXPECT_EQ(Sections().indexOfSection, 1);
    EXPECT_FLOAT_EQ(Sections().offset, -12.0f);
}

TEST_F(SectionsTest, RisingIntoEachBandWakesItAndTheOneAboveAndSleepsTheOneBelow) {
    Build(Sized(6, 2, 0, 0));
    MoveCamera(-70.0f);  // band 5
    for (int i = 0; i < 8; ++i) Step();
    ASSERT_EQ(Sections().indexOfSection, 6);
    // Nothing woke on the way down, so the fish are woken by hand; without that, the checks could
    // not see a section being put to sleep.
    for (int s = 0; s < 6; ++s) Sections().EnableFishComponents(s);
    game::FishScript& caught = *Regular(4).back();
    caught.CatchedFish = true;

    struct Climb {
        float cameraY;
        std::vector<int> asleep;  // sections put to sleep so far
    };
    const std::vector<Climb> climbs = {
        {-59.0f, {5}},              // into band 4: wakes 3, 4; sleeps 5
        {-47.0f, {4, 5}},           // into band 3: sleeps 4 (but not its caught fish)
        {-35.0f, {3, 4, 5}},        // into band 2
        {-23.0f, {2, 3, 4, 5}},     // into band 1
        {-11.0f, {1, 2, 3, 4, 5}},  // into band 0: wakes only section 0, sleeps 1
    };
    for (const Climb& climb : climbs) {
        MoveCamera(climb.cameraY);
        // Climbs are 12 apart, so one step crosses one boundary: -59 is just above -60, the top of
        // band 5.
        Step();
        Step();  // a second step at the same height changes nothing
        for (int s = 0; s < 6; ++s) {
            const bool asleep = std::find(climb.asleep.begin(), climb.asleep.end(), s) != climb.asleep.end();
            for (const game::FishScript* fish : Regular(s))
                if (fish != &caught) {
                    EXPECT_EQ(IsAwake(*fish), !asleep) << "section " << s << " at " << climb.cameraY;
                }
        }
    }
    EXPECT_TRUE(IsAwake(caught)) << "a caught fish is never put to sleep";
    EXPECT_EQ(Sections().indexOfSection, 1);
    // Above the surface the last boundary, 0, is crossed as well, which takes the index from 1 to
    // 0.
    MoveCamera(1.0f);
    Step();
    EXPECT_EQ(Sections().indexOfSection, 0);
    EXPECT_FLOAT_EQ(Sections().offset, Sections().defaultOffset)
        << "back at the top, back to the start values";
}

}  // namespace
