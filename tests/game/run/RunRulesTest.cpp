/*
 * Checks the rules of a run: how the rod descends, turns and ends, how line upgrades and saved
 * values move the turning point, how the finger steers the hook, and how the depth is shown. The
 * fixture builds a small scene by hand, and most tests write the rod's state directly and then
 * step frames. The turning depth, section and step are class-wide, as is the list of sections, so
 * they are reset before a scene begins and the section data is cleared again before the scene goes
 * away.
 */
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/DataManagerScript.h"
#include "game/core/GameControl.h"
#include "game/core/SerializationManager.h"
#include "game/population/GenerateSections.h"
#include "game/run/DepthCounter.h"
#include "game/run/RodScript.h"
#include "game/run/Swipe.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/scene/ClassWideState.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using game::DirectionRod;
using game::RodScript;

/// A rod with its line and a bare hook, started and resting at the surface.
class RodFixture : public ::testing::Test {
protected:
    // Class-wide values are reset after the components exist but before Begin, so nothing left by
    // an earlier test is seen when they start.
    RodFixture() {
        engine::Scene& scene = t.app.GetScene();
        manager = &scene.Create("DataManager").Add<game::DataManagerScript>();
        auto& camera = scene.Create("Main Camera").Add<engine::Camera>();
        engine::Camera::SetMain(scene, &camera);
        rodObject = &scene.Create("Rod");
        auto& line = rodObject->Add<engine::LineRenderer>();
        line.SetPosition(0, {0.0f, 1.0f});
        line.SetPosition(1, {0.0f, 0.0f});
        rod = &rodObject->Add<RodScript>();
        hook = &scene.Create("Hook", rodObject);
        hook->GetTransform().SetLocalPosition({0.0f, -0.2f});
        swipe = &rodObject->Add<game::Swipe>();
        swipe->hookTs = &hook->GetTransform();
        game::ClassWideState::ResetForNewScene();
        scene.Begin();
        t.Frames(1);
        rod->hookTs = &hook->GetTransform();
    }
    // The section list can hold pointers into this scene. The destructor body runs before the
    // member t is destroyed, so the list is cleared while those objects still exist.
    ~RodFixture() override { game::GenerateSections::ResetClassState(); }

    /// Starts a descent towards `depth` as the throw event would.
    void Descend(float depth) {
        // The caller passes a negative depth, since the surface is at 0 and the rod moves down in
        // y.
        RodScript::CurrentDepth = depth;
        rod->Direction = DirectionRod::DirectionBottom;
        rod->StartMovementRod = true;
    }
    float RodY() const { return rodObject->GetTransform().Position().y; }

    tests::GameFixture t;
    game::DataManagerScript* manager = nullptr;
    engine::GameObject* rodObject = nullptr;
    engine::GameObject* hook = nullptr;
    RodScript* rod = nullptr;
    game::Swipe* swipe = nullptr;
};

TEST_F(RodFixture, TheDescentBrakesNearTheBottomAndNeverPassesTheTurningDepth) {
    Descend(-10.0f);
    // Starts inside the braking distance: 10 - 8 = 2 units are left, and 2 / 4 gives the
    // coefficient of 0.5.
    rodObject->GetTransform().SetPosition({0.0f, -8.0f});
    t.Frames(1);
    EXPECT_FLOAT_EQ(rod->BrakingCoefficient, 0.5f) << "2.0 left of a braking distance of 4";
    float lowest = 0.0f;
    // The frame limit, 10 s at 60 fps, turns a descent that stalls into a failed check instead of
    // an endless loop.
    for (int frame = 0; frame < 600 && rod->Direction == DirectionRod::DirectionBottom; ++frame) {
        t.Frames(1);
        lowest = std::min(lowest, RodY());
    }
    EXPECT_GE(lowest, -10.0f);
    // Braking shortens the steps towards the end, so the rod is allowed to turn slightly short of
    // the depth, but the check above forbids going past it.
    EXPECT_NEAR(lowest, -10.0f, 0.02f) << "the descent reached the bottom instead of stalling";
    EXPECT_EQ(rod->Direction, DirectionRod::WithoutDirection) << "the tutorial waits at the bottom";
}

TEST_F(RodFixture, TheConfiguredDescentNeverStallsAtAnyLineLevel) {
    // The slowest braked step must round to a move: at least 0.005 units per frame at 60 fps.
    const float speed = 15.0f;
    for (int level = 0; level < 36; ++level) {
        const float acceleration = 1.0f + 0.3f * static_cast<float>(level);
        const float braking = 4.0f + static_cast<float>(level);
        // Level 0 is the tightest case: 1 * 15 / 60 * (0.1 / 4) = 0.00625. The step then grows
        // with the level, to about 0.0074 at level 35. The numbers are written out here and not
        // read from the rod, so a change to the configured speed, acceleration or braking has to
        // be repeated in this test.
        const float slowestStep = acceleration * speed / 60.0f * (0.1f / braking);
        EXPECT_GT(slowestStep, 0.005f) << "line level " << level;
    }
}

TEST_F(RodFixture, AClimbWithNothingCaughtEndsTheRunOnce) {
    struct EndCounter : game::IEndCatchingListener {
        void EndCatching() override { ++ends; }
        int ends = 0;
    } counter;
    auto& registry = t.app.GetScene().Create("Registry").Add<game::TestInterfaceRegistration>();
    registry.RegisterEndCatching(&counter);
    rod->InterfaceRegistration = &registry;
    // Without this the rod would wait at the bottom for the player and the run would not end by
    // itself.
    manager->GameData.Tutorial = false;
    Descend(-3.0f);
    // Ten seconds is far more than a trip of 3 units each way needs, so a second end notification
    // would be counted too.
    t.Frames(600);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_FALSE(rod->StartMovementRod);
    EXPECT_EQ(RodY(), 0.0f);
    EXPECT_FLOAT_EQ(rod->BrakingCoefficient, 1.0f);
}

TEST_F(RodFixture, LineUpgradesWalkDownTheSubStepsAndIntoTheNextSection) {
    for (int i = 0; i < 3; ++i)
        game::GenerateSections::TotalSections.push_back(&t.app.GetScene().Create("section"));
    // Three steps per section, matching the three line steps the walk below goes through.
    game::GenerateSections::NumberOfUpdates = 3;
    struct Expected {
        int section;
        int step;
    };
    // The walk starts from section 0, step 1. After step 3 the section goes up and the step
    // returns to 1. Section 3 is one past the last of the three sections, and there a further
    // purchase changes nothing, hence the repeated last entry.
    const Expected walk[] = {{0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 1}};
    for (const Expected& next : walk) {
        rod->AdvanceLineStep();
        EXPECT_EQ(RodScript::CurrentSection, next.section);
        EXPECT_EQ(RodScript::StepForDepth, next.step);
        // The saved record has to move together with the class-wide values, or a reload would
        // bring back an older turning point.
        EXPECT_EQ(manager->GameData.currentSection, next.section);
        EXPECT_EQ(manager->GameData.stepForDepth, next.step);
    }
}

TEST(RodLoadTest, ASavedTurningPointOrCapacityOutsideItsBoundsIsClampedWithALogLine) {
    struct Case {
        int section, step, capacity;
        int keptSection, keptStep, keptCapacity;
    };
    const int kMax = std::numeric_limits<int>::max();
    const int kMin = std::numeric_limits<int>::min();
    // With three sections and three steps the kept ranges are 0 to 3 for the section, 1 to 3 for
    // the step and 0 upwards for the capacity. The integer limits show that clamping happens
    // before any arithmetic could overflow.
    const Case cases[] = {
        {1, 2, 5, 1, 2, 5},
        {3, 3, 0, 3, 3, 0},  // one past the last section: every level of a long table bought
        {kMax, kMax, -1, 3, 3, 0},
        {kMin, kMin, kMin, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        tests::GameFixture t;
        engine::Scene& scene = t.app.GetScene();
        game::GameDataScript saved = game::GameDataScript::Fresh();
        saved.currentSection = c.section;
        saved.stepForDepth = c.step;
        saved.availableNumberOfFish = c.capacity;
        // Saved before the scene begins, so that the data manager finds this record when it loads.
        game::SerializationManager::Save("SaveGame", saved);
        auto& manager = scene.Create("DataManager").Add<game::DataManagerScript>();
        engine::GameObject& rodObject = scene.Create("Rod");
        rodObject.Add<engine::LineRenderer>();
        rodObject.Add<RodScript>();
        game::ClassWideState::ResetForNewScene();
        // The sections are added after the reset and before Begin, so the bounds are known when
        // the saved values are checked.
        for (int i = 0; i < 3; ++i) game::GenerateSections::TotalSections.push_back(&scene.Create("section"));
        game::GenerateSections::NumberOfUpdates = 3;
        scene.Begin();
        t.Frames(1);
        EXPECT_EQ(RodScript::CurrentSection, c.keptSection);
        EXPECT_EQ(RodScript::StepForDepth, c.keptStep);
        EXPECT_EQ(rodObject.Get<RodScript>()->AvailableNumberOfFish, c.keptCapacity);
        EXPECT_EQ(manager.GameData.currentSection, c.keptSection) << "the record is kept in bounds too";
        // Only the section's log line is checked, and it must be absent for values within bounds,
        // including section 3.
        const bool clamped = c.section != c.keptSection;
        EXPECT_EQ(t.logged.find("saved currentSection " + std::to_string(c.section)) != std::string::npos,
                  clamped)
            << t.logged;
        rodObject.Get<RodScript>()->AdvanceLineStep();  // no overflow on the next purchase
        // This test has no fixture to clean up, so each pass drops its section pointers before its
        // own scene is destroyed.
        game::GenerateSections::ResetClassState();
    }
}

TEST_F(RodFixture, SteeringFollowsTheFingerWithinTheViewAndReleasesTheTutorialWait) {
    game::GameControl::BoundsScreen = 2.8f + game::GameControl::Offset;
    // Started again by hand because the view bound was changed after the scene had begun.
    swipe->Start();
    swipe->SpeedTouch = 2.0f;
    manager->GameData.Tutorial = true;
    rodObject->GetTransform().SetPosition({0.0f, -6.0f});
    // The turning depth equals the rod's position, so the rod is at the bottom in the tutorial's
    // waiting state.
    RodScript::CurrentDepth = -6.0f;
    rod->StartMovementRod = true;
    rod->Direction = DirectionRod::WithoutDirection;
    // One world unit is 192 canvas pixels with the default camera: 0.4 units is not enough to release.
    engine::Input& input = t.app.GetInput();
    input.PointerDown({540.0f, 1200.0f});
    t.Frames(1);
    // A drag of 0.4 units steers the hook to 0.4 * 2 = 0.8 while the rod still waits.
    input.PointerMove({540.0f + 0.4f * 192.0f, 1200.0f});
    t.Frames(1);
    EXPECT_EQ(rod->Direction, DirectionRod::WithoutDirection);
    input.PointerMove({540.0f + 0.6f * 192.0f, 1200.0f});
    t.Frames(1);
    EXPECT_EQ(rod->Direction, DirectionRod::DirectionTop) << "a drag beyond 0.5 releases the hook";
    EXPECT_NEAR(hook->GetTransform().Position().x, 0.4f * 2.0f, 1e-4) << "the releasing frame does not steer";
    // The drag is now 1.0 unit from the press and the hook stands at 2.0, so the part covered in
    // the releasing frame is not lost.
    input.PointerMove({540.0f + 1.0f * 192.0f, 1200.0f});
    t.Frames(1);
    EXPECT_NEAR(hook->GetTransform().Position().x, 2.0f, 1e-4) << "one unit of drag, twice as far";
    // 540 pixels are 2.8125 units, which doubled would be 5.625; the hook stops at the bound of
    // 2.8.
    input.PointerMove({1080.0f, 1200.0f});
    t.Frames(1);
    EXPECT_NEAR(hook->GetTransform().Position().x, 2.8f, 1e-4) << "never beyond the view";
    input.PointerUp({1080.0f, 1200.0f});
    t.Frames(1);
}

TEST_F(RodFixture, TheDepthReadoutScalesTheTurningDepthToTheLineDepth) {
    engine::GameObject& label = t.app.GetScene().Create("Depth");
    label.Add<engine::UIRect>();
    label.Add<engine::Text>();
    auto& depth = label.Add<game::DepthCounter>();
    depth.TrackingObject = &rodObject->GetTransform();
    depth.Awake();
    depth.CurrDepth = 10;
    RodScript::CurrentDepth = -20.0f;
    rod->StartMovementRod = true;
    // The shown value is y / CurrentDepth * CurrDepth, rounded: -7.5 / -20 * 10 = 3.75 shows 4,
    // while the exact half 2.5 from -5 shows 2 and not 3.
    const std::pair<float, int> cases[] = {{-7.5f, 4}, {-20.0f, 10}, {-5.0f, 2}, {0.0f, 0}};
    for (const auto& [y, shown] : cases) {
        rodObject->GetTransform().SetPosition({0.0f, y});
        depth.CheckCurrDepth();
        EXPECT_EQ(depth.DisplayedDepth, shown) << y;
        EXPECT_EQ(depth.currentText->text, std::to_string(shown));
    }
    // With the run stopped, y = -12 would otherwise read 6; the 0 from the last case above must
    // remain.
    rod->StartMovementRod = false;
    rodObject->GetTransform().SetPosition({0.0f, -12.0f});
    depth.CheckCurrDepth();
    EXPECT_EQ(depth.DisplayedDepth, 0) << "between runs the last value stays";
}

}  // namespace
