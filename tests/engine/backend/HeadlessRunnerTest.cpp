/*
 * Runs scripts through HeadlessRunner against a small scene and checks the exit status, the error
 * text and what the game saw. The fixture builds the scene once per test: a Witness records
 * touches and lifecycle events, a button counts clicks, and both are published as the "test" state
 * that the scripts' expect lines read. Run writes a script to a temporary file, plays it with
 * stderr captured and returns status and errors. The same application stays in use across runs
 * within a test, so frames and events add up.
 */
#include "engine/app/Application.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace {

/// Notes what the application and the first touch did, for the state dump.
class Witness : public engine::Component {
public:
    void Update() override {
        const engine::Input& input = *GetScene().GetServices().input;
        // One letter is added per frame in which exactly one touch exists, picked by the numeric
        // value of its phase; the order of the letters must follow the order of that enum.
        if (input.TouchCount() == 1) phases += "BMSEC"[static_cast<int>(input.GetTouch().phase)];
        if (input.BackKeyDown()) ++backPresses;
    }
    void OnApplicationPause(bool paused) override { events += paused ? "P" : "R"; }
    void OnApplicationFocus(bool focused) override { events += focused ? "F" : "f"; }
    void OnApplicationQuit() override { events += "Q"; }

    std::string phases;
    std::string events;
    int backPresses = 0;
};

/// Sends the process a signal during one frame, as another program stopping the game would.
class SignalDuringFrame : public engine::Component {
public:
    void Update() override {
        // The signal is raised on the game's own thread inside Update, so its handler has run
        // before this frame goes on. The runner must have its handler in place by then, or the
        // default action would end the test process.
        if (GetScene().GetTime().FrameCount() == frame) std::raise(signal);
    }

    int signal = SIGTERM;
    std::int64_t frame = 0;
};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    HeadlessRunnerTest()
        : platform(folder.File("data"), {}),
          clock(1'700'000'000),
          app(platform, clock, {FISHING_DATA_DIR, 1, 0.02f}) {
        engine::Scene& scene = app.GetScene();
        witness = &scene.Create("Witness").Add<Witness>();
        engine::GameObject& go = scene.Create("Go");
        go.Add<engine::UIRect>().Place({0.5f, 0.5f}, {}, {200.0f, 100.0f});
        go.Add<engine::Image>();
        go.Add<engine::Button>().AddListener([this] { ++clicks; });
        scene.Create("Hidden").Add<engine::UIRect>();
        scene.Find("Hidden")->SetActive(false);
        // The function is called when the state is read, not here, so an expect line sees the
        // counts as they stand at that point of the script.
        app.State().Add("test", [this] {
            return nlohmann::json{{"clicks", clicks},
                                  {"phases", witness->phases},
                                  {"events", witness->events},
                                  {"back", witness->backPresses},
                                  {"net", http.NetworkEnabled()}};
        });
        app.SetHttp(http);
        scene.Begin();
    }

    struct Outcome {
        int status;
        std::string errors;
    };
    Outcome Run(const std::string& script) {
        const std::string path = folder.File("script.txt");
        // The stream is a temporary that closes at the end of this statement, so the whole script
        // is on disk before the runner opens it.
        std::ofstream(path, std::ios::trunc) << script;
        testing::internal::CaptureStderr();
        const int status = engine::HeadlessRunner(app, clock, {60.0, std::nullopt, "", path}).Run();
        return {status, testing::internal::GetCapturedStderr()};
    }

    // Members are built in this order: the platform needs the folder's path, and the application
    // takes the platform and the clock, so these stay above it.
    tests::TempFolder folder;
    engine::RecordingPlatform platform;
    engine::ManualClock clock;
    engine::Application app;
    engine::HttpClient http;
    Witness* witness = nullptr;
    int clicks = 0;
};

TEST_F(HeadlessRunnerTest, EveryCommandActsOnTheGame) {
    const std::string dump = folder.File("state.json");
    const std::string shot = folder.File("frame.png");
    // At 60 frames a second, wait 0.25 runs 15 frames, which takes the count from 3 to 18. The tap
    // gives the phases "BE" over two frames; down, move, the single frame and up give "BMSE" over
    // four.
    const Outcome outcome = Run(R"(# frames and time
frames 3
expect frame == 3
wait 0.25
expect frame == 18
tap Go
expect test.clicks == 1
down 100 200
move 150 200
frames 1
up
expect test.phases == "BEBMSE"
key back
expect test.back == 1
pause
resume
focus off
focus on
expect test.events == "PRfF"
clock 2030-02-28T23:59:30
clock +45
expect clock == "2030-03-01T00:00:15"
clock -15
expect clock == "2030-03-01T00:00:00"
net off
expect test.net == false
net on
expect test.net == true
dump )" + dump + R"(
shot )" + shot + R"(
log off
quit
frames 1000
)");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(witness->events, "PRfFfPQ") << "quit loses focus and pauses first, then ends the run";
    // The sum is 18 frames up to the end of the wait, 2 for the tap, 4 for the drag and 1 for the
    // back key. The pause, focus, clock and net commands add none.
    EXPECT_EQ(app.GetScene().GetTime().FrameCount(), 25) << "nothing runs after quit";
    EXPECT_FALSE(engine::Log::Enabled());
    // The log switch is static and would outlast this test, so the state forced by the script is
    // cleared for the tests that follow.
    engine::Log::ClearForce();
    std::ifstream dumped(dump);
    // With exceptions turned off, a bad or empty dump gives a discarded value, which the object
    // check below turns into a plain test failure.
    const nlohmann::json state = nlohmann::json::parse(dumped, nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["test"]["clicks"], 1);
    EXPECT_TRUE(state.contains("prefs"));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST_F(HeadlessRunnerTest, FailuresAndErrorsEndWithTheirStatusAndSayWhere) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    // Status 1 means that a well-formed command failed while the game ran, status 2 that the
    // script itself could not be understood. The first case expects a count of 2 and so has to run
    // before another case has advanced the shared scene.
    const Case cases[] = {
        {"frames 2\nexpect frame == 5\nframes 1\n", 1, "expect failed (line 2): frame == 5: actual 2"},
        {"expect nothing.here == 1\n", 1, "nothing.here"},
        {"tap Nobody\n", 1, "line 1: tap: no object named 'Nobody'"},
        {"frames 1\ntap Hidden\n", 1, "line 2: tap: 'Hidden' is hidden"},
        {"frames 1\ntapp Go\n", 2, "line 2: unknown command 'tapp'"},
        {"frames x1\n", 2, "line 1"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.script);
        EXPECT_EQ(outcome.status, c.status) << c.script;
        EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << c.script << "\n" << outcome.errors;
    }
    testing::internal::CaptureStderr();
    const int missing =
        engine::HeadlessRunner(app, clock, {60.0, std::nullopt, "", folder.File("none.txt")}).Run();
    EXPECT_EQ(missing, 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open the script"), std::string::npos);
    testing::internal::CaptureStderr();
    // An empty name gives the folder itself. On Linux a directory can be opened for reading and
    // fails only when read, so this is checked apart from the missing file.
    const int folderAsScript =
        engine::HeadlessRunner(app, clock, {60.0, std::nullopt, "", folder.File("")}).Run();
    EXPECT_EQ(folderAsScript, 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open the script"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, TheFrameLimitEndsAScriptEarly) {
    testing::internal::CaptureStderr();
    const std::string path = folder.File("long.txt");
    std::ofstream(path) << "frames 100\nexpect frame == 100\n";
    const int status = engine::HeadlessRunner(app, clock, {60.0, 10, "", path}).Run();
    testing::internal::GetCapturedStderr();
    // The limit of 10 stops the run inside the first command. Had the expect line been reached,
    // the status would be 1.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(app.GetScene().GetTime().FrameCount(), 10);
}

class StopSignalTest : public HeadlessRunnerTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignalTest, EndsTheGameAsAQuitDoesAfterTheFrameItCameIn) {
    auto& sender = app.GetScene().Create("Sender").Add<SignalDuringFrame>();
    sender.signal = GetParam();
    sender.frame = 5;
    // The script asks for far more frames than will run, and its expect line would fail if
    // reached, so status 0 shows that the signal ended the run.
    const Outcome outcome = Run("frames 1000\nexpect frame == 1000\n");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(witness->events, "fPQ") << "focus lost, paused (so the game saves), then quit";
    EXPECT_EQ(app.GetScene().GetTime().FrameCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(TermAndInterrupt, StopSignalTest, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
