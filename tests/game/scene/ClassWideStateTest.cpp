#include "engine/io/Resources.h"
#include "game/collection/WindowMuseum.h"
#include "game/run/CheckCatch.h"
#include "game/run/PlayButton.h"
#include "game/run/RodScript.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"
#include "game/services/CheckInternetConnection.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

/// The state of the real play scene after its first frame, in a process where an earlier scene left
/// its class-wide values wherever its play ended.
nlohmann::json FirstFrameAfterAnotherScene() {
    const engine::Resources resources(FISHING_DATA_DIR);
    const game::SceneConfig config = game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json");
    tests::GameFixture t;
    game::PlaySceneBuilder(t.app, config).Build();
    t.Frames(1);
    const nlohmann::json state = t.app.DumpState();
    game::RodScript::CurrentSection = 5;
    game::RodScript::CurrentDepth = -61.0f;
    game::CheckCatch::AmountCaught = 9;
    game::PlayButton::NumberOfThrow = 4;
    game::PlayButton::TapToPlay = true;
    game::WindowMuseum::OpenMuseum = true;
    game::CheckInternetConnection::IsConnectionAvailable = true;
    return state;
}

TEST(ClassWideStateTest, EveryPlaySceneStartsAsTheFirstOneInTheProcessDid) {
    const nlohmann::json first = FirstFrameAfterAnotherScene();
    const nlohmann::json second = FirstFrameAfterAnotherScene();
    // The sections of the first scene are freed: counting or reading them again would show here.
    EXPECT_EQ(first, second) << "first:\n" << first.dump(1) << "\nsecond:\n" << second.dump(1);
}

}  // namespace
