#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/run/CheckCatch.h"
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

game::SceneConfig ShippedConfig() {
    const engine::Resources resources(FISHING_DATA_DIR);
    return game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json");
}

/// The real play scene from the shipped data, with a fresh player, after its first frame.
class PlayScene {
public:
    explicit PlayScene(std::uint32_t seed = 1) : t({.seed = seed}) {
        game::PlaySceneBuilder(t.app, ShippedConfig()).Build();
        t.Frames(1);
        engine::Scene& scene = t.app.GetScene();
        rod = scene.Find("Rod")->Get<RodScript>();
        hook = scene.Find("Hook")->Get<CheckCatch>();
        line = rod->lr;
    }

    void Cast() { rod->InterfaceRegistration->NotifyStartCatching(); }

    /// Frames until `done` holds, at most `limit` of them; false when it never did.
    template <typename Done>
    bool RunUntil(Done done, int limit = 60 * 30) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            t.Frames(1);
        }
        return done();
    }

    /// A touch of the reference canvas, one frame per phase.
    void Down(float x) {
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

TEST(PlaySceneTest, TheFirstRunCatchesSomethingWhateverTheSeed) {
    // A new player's first run as the tutorial plays it: the hook waits at the bottom, one sideways
    // drag releases it without steering, and it climbs back through the first section's fish.
    std::vector<std::uint32_t> empty;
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
        if (CheckCatch::AmountCaught == 0) empty.push_back(seed);
    }
    EXPECT_EQ(empty, std::vector<std::uint32_t>{}) << empty.size() << " seeds whose first run caught nothing";
}

}  // namespace
