#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/LoadingSceneBuilder.h"
#include "game/ui/SplashFadeOutController.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A stand-in for the game scene: its jobs note where they ran, its build one object.
struct FakeGameScene {
    std::vector<std::thread::id> workedOn;
    int delivered = 0;

    engine::SceneLoader::SceneEntry Entry(engine::Application& app, int jobs) {
        return {[this, jobs] {
                    std::vector<engine::LoadJob> list;
                    for (int i = 0; i < jobs; ++i)
                        list.push_back({[this] { workedOn.push_back(std::this_thread::get_id()); },
                                        [this] { ++delivered; }});
                    return list;
                },
                [&app] {
                    app.GetScene().Create("PlayRoot");
                    app.GetScene().Begin();
                }};
    }
};

float BarFill(engine::Application& app) {
    return app.GetScene().Find("ProgressBar")->Get<engine::Image>()->fillAmount;
}

TEST(LoadingSceneTest, WaitsAFrameLoadsInTheBackgroundFillsTheBarAndSwitchesTheGameSceneIn) {
    tests::GameFixture game;
    game.app.SetLockstepLoading(true);
    FakeGameScene play;
    game.app.Scenes().AddScene(1, play.Entry(game.app, 8));
    game::LoadingSceneBuilder(game.app).Build();
    ASSERT_NE(game.app.GetScene().Find("Logo"), nullptr);

    game.Frames(1);  // the controller starts and waits one frame
    EXPECT_FALSE(game.app.Scenes().Loading());
    EXPECT_FLOAT_EQ(BarFill(game.app), 0.0f);
    EXPECT_EQ(game.app.DumpState()["loading"]["scene"], "Loading");

    game.Frames(1);  // the load starts
    EXPECT_TRUE(game.app.Scenes().Loading());
    game.Frames(1);  // every job delivered: the bar is full, the switch due
    EXPECT_EQ(play.delivered, 8);
    for (const std::thread::id worker : play.workedOn) EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_FLOAT_EQ(BarFill(game.app), 1.0f);
    EXPECT_NEAR(game.app.DumpState()["loading"]["progress"].get<float>(), 0.9f, 1e-6f);
    EXPECT_EQ(game.app.GetScene().Find("PlayRoot"), nullptr);

    game.Frames(1);  // the game scene's first frame
    EXPECT_EQ(game.app.GetScene().Find("Logo"), nullptr);
    EXPECT_NE(game.app.GetScene().Find("PlayRoot"), nullptr);
    const nlohmann::json state = game.app.DumpState();
    EXPECT_EQ(state["frame"], 1);
    EXPECT_EQ(state["time"], 0.0);
    EXPECT_EQ(state["loading"], (nlohmann::json{{"progress", 1.0}, {"scene", "Play"}}));
}

int LogoAlpha(engine::Application& app) {
    return app.GetScene().Find("Logo")->Get<engine::Image>()->color.a;
}

// The logo's picture comes with the first jobs of the game scene's load, decoded on the worker: until
// it has arrived the logo is not drawn (drawn, it would be decoded within a frame), then it fades in.
// With no scene to load the screen stays, and the jobs are run here.
TEST(LoadingSceneTest, TheLogoFadesInOnceItsPictureHasArrived) {
    struct Case {
        const char* name;
        bool picturesAhead;
    };
    for (const Case& test : {Case{"pictures loaded ahead", true}, Case{"pictures read when drawn", false}}) {
        SCOPED_TRACE(test.name);
        tests::GameFixture game;
        std::vector<std::string> asked;
        bool uploaded = false;
        game::PlaySceneAssets::ImageJob pictures;
        if (test.picturesAhead)
            pictures = [&](const std::vector<std::string>& names) {
                asked = names;
                return std::vector<engine::LoadJob>{{[] {}, [&uploaded] { uploaded = true; }}};
            };
        game::LoadingSceneBuilder(game.app).Build();
        std::vector<engine::LoadJob> jobs = game::LoadingSceneBuilder::LogoJobs(game.app, pictures);
        const std::vector<std::string> wanted =
            test.picturesAhead ? std::vector<std::string>{game::LoadingSceneBuilder::kLogoImage}
                               : std::vector<std::string>{};
        EXPECT_EQ(asked, wanted);
        game.Frames(3);
        EXPECT_EQ(LogoAlpha(game.app), 0);
        for (engine::LoadJob& job : jobs) {
            if (job.work) job.work();
            if (job.deliver) job.deliver();
        }
        EXPECT_EQ(uploaded, test.picturesAhead);
        const int fadeFrames = static_cast<int>(game::SplashFadeOutController::kLogoFadeSeconds * 60.0f);
        game.Frames(fadeFrames / 2);
        EXPECT_GT(LogoAlpha(game.app), 60);
        EXPECT_LT(LogoAlpha(game.app), 200);
        game.Frames(fadeFrames);
        EXPECT_EQ(LogoAlpha(game.app), 255);
    }
}

TEST(LoadingSceneTest, TheLoadingLineSpeaksTheDevicesLanguage) {
    tests::GameFixture game({.languages = {"ru"}});
    game::LoadingSceneBuilder(game.app).Build();
    game.Frames(1);
    EXPECT_EQ(game.app.GetScene().Find("LoadingText")->Get<engine::Text>()->text, "Загрузка...");
}

TEST(LoadingSceneTest, WithoutAGameSceneTheScreenStaysAndSaysSo) {
    tests::GameFixture game;
    game::LoadingSceneBuilder(game.app).Build();
    game.Frames(10);
    EXPECT_NE(game.app.GetScene().Find("Logo"), nullptr);
    EXPECT_FLOAT_EQ(BarFill(game.app), 0.0f);
    EXPECT_NE(game.logged.find("no scene number 1"), std::string::npos) << game.logged;
}

}  // namespace
