/*
 * Plays the real scene, built from the shipped scene.json, frame by frame and checks what a player
 * would see. Most tests go through PlayScene, which builds the scene, steps its first frame and
 * keeps pointers to the rod, the hook and the line. A run is started by Cast, watched with
 * RunUntil and steered with Down, Move and Up, and time passes only when one of these or Frames
 * steps a frame. Part of the game's state is static (AmountCaught, CurrentSection, StepForDepth),
 * so it is not tied to one PlayScene object.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameControl.h"
#include "game/population/FishScript.h"
#include "game/population/GenerateSections.h"
#include "game/population/LayoutRect.h"
#include "game/run/CheckCatch.h"
#include "game/run/Frog.h"
#include "game/run/FrogSkeletonAnim.h"
#include "game/run/RodScript.h"
#include "game/run/SeaweedBoundsL.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::CheckCatch;
using game::DirectionRod;
using game::RodScript;

// The second argument is the name that log lines about a refused or unknown key begin with; the
// first test searches the log for it.
game::SceneConfig ShippedConfig() {
    const engine::Resources resources(FISHING_DATA_DIR);
    return game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json");
}

/// The real play scene from the shipped data, with a fresh player, after its first frame.
class PlayScene {
public:
    // The scene must contain objects named Rod and Hook that carry these components. The pointers
    // are borrowed from the scene inside `t`, so they must not be used after it has been replaced.
    explicit PlayScene(std::uint32_t seed = 1) : t({.seed = seed}) {
        game::PlaySceneBuilder(t.app, ShippedConfig()).Build();
        t.Frames(1);
        engine::Scene& scene = t.app.GetScene();
        rod = scene.Find("Rod")->Get<RodScript>();
        hook = scene.Find("Hook")->Get<CheckCatch>();
        line = rod->lr;
    }

    // Starts a run through the notification itself, with no touch. No frame is stepped here, so a
    // caller that waits for the rod to move has to run frames afterwards.
    void Cast() { rod->InterfaceRegistration->NotifyStartCatching(); }

    /// Frames until `done` holds, at most `limit` of them; false when it never did.
    template <typename Done>
    bool RunUntil(Done done, int limit = 60 * 30) {
        // `done` is asked before each frame, so a condition that already holds costs no frame.
        // Tests also put expectations inside `done` to have them checked in every frame of a run.
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            t.Frames(1);
        }
        // Looks once more after the last frame; otherwise a condition met exactly on frame `limit`
        // would be reported as never met.
        return done();
    }

    /// A touch of the reference canvas, one frame per phase.
    void Down(float x) {
        // The event is given before the frame is stepped, so that this very frame handles it. The
        // height stays the same in all three phases, which makes every drag purely sideways.
        t.app.GetInput().PointerDown({x, 1500.0f});
        t.Frames(1);
    }
    void Move(float x) {
        t.app.GetInput().PointerMove({x, 1500.0f});
        t.Frames(1);
    }
    void Up(float x) {
        t.app.GetInput().PointerUp({x, 1500.0f});
        t.Frames(1);
    }

    engine::Vec2 Hook() const { return hook->GetTransform().Position(); }
    engine::Vec2 LineBottom() const { return line->GetPosition(1); }

    tests::GameFixture t;
    RodScript* rod = nullptr;
    CheckCatch* hook = nullptr;
    engine::LineRenderer* line = nullptr;
};

// Uses a bare GameFixture instead of PlayScene because it needs the builder afterwards, to ask its
// wiring which references stayed unset.
TEST(PlaySceneTest, TheRealSceneBuildsQuietlyFromTheRealFilesWithEveryReferenceTheBuildersSet) {
    tests::GameFixture t;
    const game::SceneConfig config = ShippedConfig();
    game::PlaySceneBuilder builder(t.app, config);
    builder.Build();
    t.Frames(1);
    // The log names any unknown, missing, mistyped or out-of-range key of scene.json and data/ui/.
    EXPECT_EQ(t.logged.find("config "), std::string::npos) << t.logged;
    EXPECT_EQ(t.logged.find(".json"), std::string::npos) << t.logged;
    // Without this, an empty list of unset references would also pass if no reference had been
    // recorded at all.
    EXPECT_GT(builder.Wiring().Count(), 0u);
    EXPECT_EQ(builder.Wiring().Unset(), std::vector<std::string>{});
}

TEST(PlaySceneTest, TheFirstRunCatchesSomethingWhateverTheSeed) {
    // A new player's first run as the tutorial plays it: the hook waits at the bottom, one sideways
    // drag releases it without steering, and it climbs back through the first section's fish.
    std::vector<std::uint32_t> empty;
    // Each seed gets its own scene. Seeds that caught nothing are collected rather than asserted
    // one by one, so a failure lists all of them.
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        PlayScene play(seed);
        play.Cast();
        ASSERT_TRUE(play.RunUntil([&] { return play.rod->StartMovementRod; }));
        ASSERT_TRUE(play.RunUntil([&] { return play.rod->Direction == DirectionRod::WithoutDirection; }));
        play.Down(540.0f);
        play.Move(700.0f);
        play.Up(700.0f);
        ASSERT_EQ(play.rod->Direction, DirectionRod::DirectionTop) << "seed " << seed;
        ASSERT_TRUE(play.RunUntil([&] { return !play.rod->StartMovementRod; }));
        // AmountCaught is static and outlives each scene of the loop, so this check depends on
        // every run counting from zero.
        if (CheckCatch::AmountCaught == 0) empty.push_back(seed);
    }
    EXPECT_EQ(empty, std::vector<std::uint32_t>{}) << empty.size() << " seeds whose first run caught nothing";
}

TEST(PlaySceneTest, TheLineEndsAtTheHookInEveryFrameOfASteeredRunAndAfterIt) {
    PlayScene play;
    // The gap between the line's end and the hook's centre, measured before the first cast. It has
    // to stay the same through the whole run.
    const float above = play.LineBottom().y - play.Hook().y;
    const auto expectOnHook = [&](const char* when) {
        EXPECT_NEAR(play.LineBottom().x, play.Hook().x, 1e-5f) << when;
        EXPECT_NEAR(play.LineBottom().y, play.Hook().y + above, 1e-4f) << when;
    };
    expectOnHook("before the first cast");
    play.Cast();
    ASSERT_TRUE(play.RunUntil([&] { return play.rod->StartMovementRod; }));
    play.Down(540.0f);
    // Far left, past the view's edge, then back right of where the drag began.
    for (const float x : {400.0f, 100.0f, 0.0f, 300.0f, 900.0f}) {
        play.Move(x);
        expectOnHook("while steering");
    }
    // The last move went to 900, right of the 540 where the touch began, so the hook must end up
    // right of its start.
    EXPECT_GT(play.Hook().x, play.rod->StartPosHook.x) << "the hook was steered";
    // The result is not used: the call is there to check the line in every frame until the hook
    // waits at the bottom. The pointer is still down all this time; Up comes only after the next
    // move.
    play.RunUntil([&] {
        expectOnHook("during the run");
        return play.rod->Direction == DirectionRod::WithoutDirection;
    });
    play.Move(100.0f);
    play.Up(100.0f);
    ASSERT_TRUE(play.RunUntil([&] {
        expectOnHook("on the way up");
        return !play.rod->StartMovementRod;
    }));
    // Compared exactly, not nearly: the hook must return to the stored start position itself, so
    // no drift can build up from run to run.
    EXPECT_EQ(play.Hook(), play.rod->StartPosHook) << "reeled in under the rod's tip";
    for (int frame = 0; frame < 120; ++frame) {
        play.t.Frames(1);
        expectOnHook("on the home screen");
    }
}

TEST(PlaySceneTest, EverySeaweedHugsAnEdgeOfTheViewAndTheRightHandOnesAreMirrored) {
    PlayScene play;
    const float half = engine::Camera::Main(play.t.app.GetScene())->HalfWidth();
    bool left = false;
    bool right = false;
    for (engine::Component* component : play.t.app.GetScene().Components()) {
        const auto* plant = dynamic_cast<const game::SeaweedBoundsL*>(component);
        if (!plant) continue;
        const engine::SpriteRenderer& sprite = *plant->GetGameObject().Get<engine::SpriteRenderer>();
        const float x = plant->GetTransform().Position().x;
        const float width = sprite.size.x * plant->GetTransform().LossyScale().x;
        // A negative scale would mirror the plant by itself and turn the edge sums below around,
        // so the width must be positive.
        ASSERT_GT(width, 0.0f);
        EXPECT_LT(x - width / 2.0f, half) << "overlaps the view";
        EXPECT_GT(x + width / 2.0f, -half) << "overlaps the view";
        // With a half width of 3 and a plant 1 wide, x must be 2.5 or -2.5: 2.5 + 0.5 = 3.
        EXPECT_NEAR(std::fabs(x) + width / 2.0f, half, 1e-4f) << "its outer side on the edge";
        EXPECT_EQ(sprite.flipX, x > 0.0f) << "the right-hand plants face the other way";
        (x > 0.0f ? right : left) = true;
    }
    // Fails too when the loop met no plants, or plants on one side only.
    EXPECT_TRUE(left && right);
}

TEST(PlaySceneTest, BothFrogsIdleFromTheFirstFrame) {
    PlayScene play;
    int frogs = 0;
    for (engine::Component* component : play.t.app.GetScene().Components()) {
        if (auto* first = dynamic_cast<game::Frog*>(component)) {
            EXPECT_EQ(first->skeletonAnimation->State().GetCurrent(0).AnimationName(), first->Idle);
            ++frogs;
        }
        if (auto* second = dynamic_cast<game::FrogSkeletonAnim*>(component)) {
            // This frog idles on track 1, the other one on track 0. The entry is tested before its
            // name is read, since a track may be empty.
            const engine::TrackEntry idle = second->skeletonAnimation->State().GetCurrent(1);
            ASSERT_TRUE(idle);
            EXPECT_EQ(idle.AnimationName(), second->idleAnimation);
            EXPECT_TRUE(idle.Loop());
            ++frogs;
        }
    }
    EXPECT_EQ(frogs, 2);
}

TEST(PlaySceneTest, EveryFishIsPlacedWhereTheViewAndTheLongestLineReachIt) {
    PlayScene play;
    const float viewHalf = engine::Camera::Main(play.t.app.GetScene())->HalfWidth();
    // The farthest point the hook's collider touches sideways. With bounds 3, offset 0.5 and a
    // collider 0.22 wide it is 2.5 + 0.11 = 2.61, so a fish 1 wide at x 3, whose near side is at
    // 2.5, can still be caught.
    const float hookReachX = game::GameControl::BoundsScreen - game::GameControl::Offset +
                             play.hook->GetGameObject().Get<engine::BoxCollider2D>()->size.x / 2.0f;
    // The deepest turn: the last line step of the last section, with the hook a line's length down.
    engine::Transform& hook = play.hook->GetTransform();
    hook.SetPosition({hook.Position().x, -static_cast<float>(play.rod->LengthOfTheLine)});
    // The section and step must be set before DepthCalculation is called below. TotalSections must
    // not be empty here, or the index would be -1.
    RodScript::CurrentSection = static_cast<int>(game::GenerateSections::TotalSections.size()) - 1;
    RodScript::StepForDepth = game::GenerateSections::NumberOfUpdates;
    const float lowestHook = play.rod->DepthCalculation() + hook.Position().y -
                             play.hook->GetGameObject().Get<engine::BoxCollider2D>()->size.y / 2.0f;
    // Casts ten times to see several placements, and reads the positions before any frame can move
    // the fish.
    for (int cast = 0; cast < 10; ++cast) {
        play.Cast();
        for (engine::Component* component : play.t.app.GetScene().Components()) {
            const auto* fish = dynamic_cast<const game::FishScript*>(component);
            // Inactive fish and fish without data are not part of the current placement; the data
            // check also guards the SkinName read below.
            if (!fish || !fish->GetGameObject().ActiveInHierarchy() || !fish->FishData) continue;
            const engine::Vec2 at = fish->GetTransform().Position();
            const engine::Vec2 body = fish->GetGameObject().Get<engine::CapsuleCollider2D>()->size;
            const std::string name = fish->FishData->SkinName;
            EXPECT_LE(std::fabs(at.x) - body.x / 2.0f, viewHalf) << name << " out of sight at x " << at.x;
            EXPECT_LT(std::fabs(at.x) - body.x / 2.0f, hookReachX) << name << " out of reach at x " << at.x;
            // The fish's top edge is compared with the hook's bottom edge, so a fish that merely
            // overlaps the lowest reach passes.
            EXPECT_GT(at.y + body.y / 2.0f, lowestHook) << name << " below the longest line at y " << at.y;
        }
    }
}

}  // namespace
