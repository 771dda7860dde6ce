/*
 * Drives one regular fish and one rubbish item frame by frame and checks their swimming, turning,
 * being caught, being thrown and being released by a new cast. The fixture builds a tiny
 * population, wakes it and then overwrites the random choices, so positions can be worked out by
 * hand. Swimming scales with frame time while the vertical drift takes a fixed step per frame, and
 * the tests keep the two apart by switching the drift on where it matters. The last test covers
 * the template from which new fish are made.
 */
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameControl.h"
#include "game/population/GarbageScript.h"
#include "game/scene/FishFactory.h"
#include "tests/game/population/PopulationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using game::FishScript;
using game::GameControl;

// The drift's heading. Turning at a bound swaps a regular fish between this and kDown.
constexpr engine::Vec2 kUp{0.0f, 0.5f};
constexpr float kTolerance = 1e-4f;

// Positions pass through the physics world and back, so they are compared with a small tolerance.
void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}
constexpr engine::Vec2 kDown{0.0f, -0.5f};

/// One awake regular fish (section 0) and, after the first cast, one awake rubbish item, with their
/// random choices replaced by known values.
class FishBehaviourTest : public tests::PopulationFixture {
protected:
    // The order matters: the rubbish becomes available with the cast, and waking the fish may
    // choose random values, so the fixed ones are written last. A speed of 3 gives 0.05 units per
    // frame at 60 frames per second, the step behind most expected positions.
    void SetUp() override {
        Build(Sized(1, 1, 0, 1));
        Cast();
        Sections().EnableFishComponents(0);
        Seconds(0.1);
        fish = Regular(0).front();
        // The list holds the items as FishScript, and the cast gives access to Turned(). It yields
        // null for another type, which the assertion catches before the pointer is used.
        rubbish =
            dynamic_cast<game::GarbageScript*>(Spawner().GarbagePool[0].ListWithGarbageScript.at(0).Get());
        ASSERT_NE(rubbish, nullptr);
        for (FishScript* one : {fish, static_cast<FishScript*>(rubbish)}) {
            one->speedFish = 3.0f;
            // Switches the drift off, so y stays put unless a test turns it on again.
            one->randomFishSelection = false;
            one->nextPos = kUp;
            one->GetTransform().SetLocalPosition({0.0f, -6.0f});
        }
    }
    // The skeleton's horizontal scale doubles as the swimming direction of a fish: 1 faces and
    // swims left, -1 right.
    float& Facing(FishScript& one) { return one.SkeletonAnim->GetSkeleton().scaleX; }
    engine::Vec2 Local(const FishScript& one) const { return one.GetTransform().LocalPosition(); }
    // Takes the frame length explicitly, so that a test can compare frame rates.
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) t.app.RunFrame(seconds, false);
    }

    FishScript* fish = nullptr;
    game::GarbageScript* rubbish = nullptr;
};

// Both cases last half a second, so each swims 3 * 0.5 = 1.5 units. The drift counts frames
// instead: 30 * 0.02 = 0.6 in the first case and 15 * 0.02 = 0.3 in the second.
TEST_F(FishBehaviourTest, SwimmingFollowsFrameTimeButTheDriftMovesAFixedStepPerFrame) {
    struct Case {
        double frame;
        int frames;
    };
    fish->randomFishSelection = true;
    Facing(*fish) = 1.0f;  // swims left
    for (const Case& c : {Case{1.0 / 60.0, 30}, Case{1.0 / 30.0, 15}}) {
        // Taken anew for each case, since the second starts where the first left the fish.
        const engine::Vec2 start = Local(*fish);
        Frames(c.frames, c.frame);
        EXPECT_NEAR(Local(*fish).x, start.x - 1.5f, kTolerance)
            << "3 units per second at " << 1.0 / c.frame << " fps";
        EXPECT_NEAR(Local(*fish).y, start.y + 0.02f * static_cast<float>(c.frames), kTolerance)
            << "0.02 per frame";
    }
}

// The step of the turning frame still uses the old direction: the fish is put back from bound +
// 0.3 to the bound and moves 0.05 outwards. Two frames to the left then give bound + 0.05 - 0.1 =
// bound - 0.05. The heading of the drift reverses even though the drift itself is off.
TEST_F(FishBehaviourTest, AFishPastTheBoundIsPutBackTurnsAndReversesItsDriftInTheSameFrame) {
    const float bound = GameControl::BoundsScreen;
    fish->GetTransform().SetLocalPosition({bound + 0.3f, -6.0f});
    Facing(*fish) = -1.0f;  // swims right
    Frames(1, 1.0 / 60.0);
    EXPECT_NEAR(Local(*fish).x, bound + 0.05f, kTolerance)
        << "put at the bound, this frame still swims right";
    EXPECT_EQ(Facing(*fish), 1.0f);
    EXPECT_EQ(fish->nextPos, kDown);
    EXPECT_FALSE(fish->changeDirection);
    Frames(2, 1.0 / 60.0);
    EXPECT_NEAR(Local(*fish).x, bound - 0.05f, kTolerance) << "swimming left from the next frame on";

    fish->GetTransform().SetLocalPosition({-bound - 0.3f, -6.0f});
    Frames(1, 1.0 / 60.0);
    EXPECT_NEAR(Local(*fish).x, -bound - 0.05f, kTolerance);
    EXPECT_EQ(Facing(*fish), -1.0f);
    EXPECT_EQ(fish->nextPos, kUp) << "reversed again at the other bound";
}

TEST_F(FishBehaviourTest, ADriftingFishOutsideTheVisibleBandSwimsButDoesNotDrift) {
    // Six frames of 0.05 take the fish 0.3 inwards, to 1.2 beyond W. That is still outside the
    // limit of W + 1, so no frame of the run may drift.
    const float outside = GameControl::BoundsScreenWithoutOffset + 1.0f + 0.5f;  // beyond W + vertical scale
    fish->randomFishSelection = true;
    Facing(*fish) = 1.0f;
    fish->GetTransform().SetLocalPosition({outside, -6.0f});
    Frames(6, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(Local(*fish).y, -6.0f);
    EXPECT_NEAR(Local(*fish).x, outside - 0.3f, kTolerance);
}

// Rubbish keeps its direction in Turned() rather than in the skeleton's scale. It shares the late
// turn of the fish: -bound - 0.05 after the first frame, then two steps back to -bound + 0.05.
// Unlike a fish, it keeps its drift heading.
TEST_F(FishBehaviourTest, RubbishTurnsAboutTheVerticalAxisAtTheBoundsWithoutTouchingTheDrift) {
    const float bound = GameControl::BoundsScreen;
    ASSERT_FALSE(rubbish->Turned()) << "a new item drifts left";
    rubbish->GetTransform().SetLocalPosition({-bound - 0.3f, -6.0f});
    Frames(1, 1.0 / 60.0);
    EXPECT_TRUE(rubbish->Turned());
    EXPECT_NEAR(Local(*rubbish).x, -bound - 0.05f, kTolerance);
    EXPECT_FALSE(rubbish->changeDirection);
    EXPECT_EQ(rubbish->nextPos, kUp);
    Frames(2, 1.0 / 60.0);
    EXPECT_NEAR(Local(*rubbish).x, -bound + 0.05f, kTolerance) << "drifting right now";
    rubbish->GetTransform().SetLocalPosition({bound + 0.3f, -6.0f});
    Frames(1, 1.0 / 60.0);
    EXPECT_FALSE(rubbish->Turned());
    EXPECT_EQ(Facing(*rubbish), 1.0f) << "the skeleton's facing is not how rubbish turns";
}

TEST_F(FishBehaviourTest, ACaughtObjectStopsAndHangsUnderTheBoxByItsKind) {
    struct Case {
        bool isRubbish;
        float scale;
        float facing;
        engine::Vec2 position;
        float rotation;
        const char* clip;
    };
    // Rubbish hangs closer to the box than a fish. For a fish the facing decides the sign of the
    // rotation and which clip plays, so both facings are listed.
    const std::vector<Case> cases = {
        {true, 1.0f, 1.0f, {0.0f, -0.2f}, 90.0f, "FishCatchAnim"},
        {false, 0.8f, 1.0f, {0.0f, -0.8f}, 90.0f, "FishCatchAnim"},
        {false, 0.8f, -1.0f, {0.0f, -0.8f}, -90.0f, "FishCatchAnimR"},
    };
    engine::GameObject& box = t.app.GetScene().Create("BoxForCaughtFish");
    // Away from the origin, so a world position mistaken for a local one would show.
    box.GetTransform().SetPosition({1.0f, -20.0f});
    for (const Case& c : cases) {
        FishScript& one = c.isRubbish ? *rubbish : *fish;
        // The same fish serves two cases, so its caught state has to be cleared in between.
        one.StartCatching();  // a new run: the last caught clip stops
        one.GetTransform().SetLocalScale({c.scale, c.scale});
        Facing(one) = c.facing;
        // Parented before the catch, because the expected position is local to the box.
        one.GetTransform().SetParent(&box.GetTransform(), true);
        one.TheFishCaught(one.GetTransform());
        EXPECT_TRUE(one.StopMovement && one.CatchedFish);
        ExpectNear(Local(one), c.position, c.clip);
        EXPECT_FLOAT_EQ(one.GetTransform().LocalRotation(), c.rotation);
        EXPECT_TRUE(one.AnimationOfCaughtFish->IsPlaying(c.clip));
        Frames(5, 1.0 / 60.0);
        ExpectNear(Local(one), c.position, std::string("no longer swimming: ") + c.clip);
    }
}

// The box stays at the origin here, and the checked positions are world positions.
TEST_F(FishBehaviourTest, TheThrowAtRunEndFliesUpInFrontAndRestsOneSecondLater) {
    engine::GameObject& box = t.app.GetScene().Create("BoxForCaughtFish");
    fish->GetTransform().SetParent(&box.GetTransform(), true);
    fish->TheFishCaught(fish->GetTransform());
    // Turned on so that the later check proves the throw itself switches the drift off.
    fish->randomFishSelection = true;
    fish->ExplosionAnim();
    EXPECT_EQ(fish->CurrentMeshRenderer->sortingOrder, 43);
    ExpectNear(fish->GetTransform().Position(), {0.0f, -2.0f}, "thrown from below the boat");
    const engine::Vec2 thrown = fish->CurrentRgbody2d->Velocity();
    EXPECT_LE(std::abs(thrown.x), 5.0f);
    EXPECT_FLOAT_EQ(thrown.y, 10.0f) << "impulse 10 on a body of mass 1";
    EXPECT_FALSE(fish->randomFishSelection);
    // The spin runs on track 1, apart from the swimming on track 0; both tracks must be empty once
    // the fish is at rest.
    const engine::TrackEntry spin = fish->SkeletonAnim->State().GetCurrent(1);
    EXPECT_EQ(spin.AnimationName(), "Rotate");
    EXPECT_FLOAT_EQ(spin.TimeScale(), 1.8f);

    // From -2 with speed 10, half a second under full gravity of 9.81 gives about -2 + 5 - 1.2 =
    // 1.8, well above the surface line tested here.
    Seconds(0.5);
    EXPECT_GT(fish->GetTransform().Position().y, 0.0f) << "the body carries it up";
    // The two waits bracket the reset: 30 + 27 frames make 0.95 seconds, when the fish is still
    // caught, and 6 more make 1.05, when it is not.
    Seconds(0.45);
    EXPECT_TRUE(fish->CatchedFish);
    Seconds(0.1);
    EXPECT_FALSE(fish->CatchedFish);
    EXPECT_EQ(fish->CurrentRgbody2d->Velocity(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(fish->CurrentMeshRenderer->sortingOrder, 30);
    ExpectNear(fish->GetTransform().Position(), {0.0f, 0.0f}, "at rest");
    EXPECT_FALSE(fish->SkeletonAnim->State().GetCurrent(0));
    EXPECT_FALSE(fish->SkeletonAnim->State().GetCurrent(1));

    // Switching the behaviour off during the throw stops the reset: the fish stays caught.
    fish->TheFishCaught(fish->GetTransform());
    // Caught again first, since the finished throw cleared CatchedFish and the last check needs it
    // set. The wait after switching off goes well past the one-second reset.
    fish->ExplosionAnim();
    Seconds(0.5);
    fish->SetEnabled(false);
    Seconds(1.0);
    EXPECT_TRUE(fish->CatchedFish);
}

TEST_F(FishBehaviourTest, ACastResumesSwimmingAndStopsTheCaughtClip) {
    fish->TheFishCaught(fish->GetTransform());
    ASSERT_TRUE(fish->AnimationOfCaughtFish->IsPlaying());
    // Goes through the registry instead of calling the fish directly, so this also proves that the
    // fish listens for casts.
    Cast();
    EXPECT_FALSE(fish->StopMovement);
    EXPECT_FALSE(fish->AnimationOfCaughtFish->IsPlaying());
    const engine::TrackEntry swim = fish->SkeletonAnim->State().GetCurrent(0);
    EXPECT_EQ(swim.AnimationName(), "Swim");
    EXPECT_TRUE(swim.Loop());
}

// A template is configured first and copied afterwards. FillInTheData moves skin and speed from
// the shared entry into the template's own components, and copies take over those values, so a
// later change to the template does not reach them.
TEST_F(FishBehaviourTest, FillingATemplateChangesOnlyTheObjectsMadeFromItAfterwards) {
    FishScript& model = *Spawner().regularTemplateFish;
    auto tuna = std::make_shared<game::FishDataScript>();
    tuna->SkinName = "tuna";
    tuna->FishSpeed = 4;
    model.FishData = tuna;
    model.FillInTheData();
    EXPECT_EQ(model.SkeletonAnim->GetSkeleton().SkinName(), "tuna");
    EXPECT_FLOAT_EQ(model.speedFish, 4.0f);
    EXPECT_EQ(fish->SkeletonAnim->GetSkeleton().SkinName(), "sardine")
        << "fish already in the water keep theirs";

    engine::GameObject* made = game::FishFactory::Instantiate(*Spawner().RegularTemplate);
    ASSERT_NE(made, nullptr);
    FishScript& copy = *made->Get<FishScript>();
    EXPECT_EQ(copy.SkeletonAnim->GetSkeleton().SkinName(), "tuna");
    EXPECT_EQ(copy.FishData, tuna) << "the entry is shared, never copied";
    EXPECT_FLOAT_EQ(copy.speedFish, 4.0f) << "the behaviour starts off, so no random speed yet";
    // A copy starts fully asleep: behaviour and collider off, skeleton paused, body kinematic.
    // These belong together, and the fixture's IsAwake expects them to change as one.
    EXPECT_FALSE(copy.Enabled());
    EXPECT_FALSE(copy.CurrentCollider->Enabled());
    EXPECT_TRUE(copy.CurrentCollider->isTrigger);
    EXPECT_TRUE(copy.SkeletonAnim->paused);
    EXPECT_TRUE(copy.CurrentRgbody2d->IsKinematic());
    EXPECT_FLOAT_EQ(copy.CurrentRgbody2d->gravityScale, 0.0f);
    EXPECT_EQ(copy.CurrentMeshRenderer->sortingOrder, 30);
    // The copy is registered although its behaviour is off, so being asleep does not keep a fish
    // from hearing a cast.
    const auto& listeners = *registry->startCatching;
    EXPECT_NE(std::find(listeners.begin(), listeners.end(), &copy), listeners.end())
        << "it hears the next cast";
    EXPECT_EQ(Spawner().RegularTemplate->Get<FishScript>()->CurrentFishScrip, nullptr)
        << "the template never awoke";
}

}  // namespace
