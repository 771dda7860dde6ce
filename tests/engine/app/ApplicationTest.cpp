/*
 * Checks which events reach a component when the application shuts down, starting from four
 * different states. Each case runs its action on a scene that has begun, shuts down twice and
 * compares the letters a journal component collected with an expected string.
 */
#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/platform/RecordingPlatform.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

/// Writes down the application events in the order they arrive.
class Journal : public engine::Component {
public:
    // One letter for each event, so a plain string comparison checks both the kinds and their
    // order.
    void OnApplicationPause(bool paused) override { events += paused ? "P" : "R"; }
    void OnApplicationFocus(bool focused) override { events += focused ? "F" : "f"; }
    void OnApplicationQuit() override { events += "Q"; }

    std::string events;
};

struct ShutdownCase {
    const char* name;
    // Runs after the journal is in place, so the events it causes are part of the expected string
    // too.
    std::function<void(engine::Application&)> before;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShutdownCase; without it a failure would print the raw bytes of the case.
void PrintTo(const ShutdownCase& c, std::ostream* out) {
    *out << c.name;
}

class ShutdownTest : public ::testing::TestWithParam<ShutdownCase> {};

TEST_P(ShutdownTest, LosesFocusPausesAndQuitsOnceWhateverCameBefore) {
    tests::TempFolder folder;
    engine::RecordingPlatform platform(folder.File("data"), {});
    engine::ManualClock clock(1'700'000'000);
    engine::Application app(platform, clock, {FISHING_DATA_DIR, 1, 0.02f});
    Journal& journal = app.GetScene().Create("Journal").Add<Journal>();
    app.GetScene().Begin();

    GetParam().before(app);
    app.Shutdown();
    // The second call must add nothing: a repeat would show as letters after the Q.
    app.Shutdown();

    EXPECT_EQ(journal.events, GetParam().expected);
    EXPECT_TRUE(app.IsShutDown());
}

// A game that is already paused is paused once more on the way out: whatever it did in between (a
// minimised window keeps its frames running) is saved too.
INSTANTIATE_TEST_SUITE_P(
    Application, ShutdownTest,
    ::testing::Values(ShutdownCase{"Running", [](engine::Application&) {}, "fPQ"},
                      ShutdownCase{"Unfocused", [](engine::Application& app) { app.Focus(false); }, "fPQ"},
                      ShutdownCase{"Paused",
                                   [](engine::Application& app) {
                                       // Gives "fP". Shutdown then adds "PQ" without a second "f",
                                       // as the focus is already gone.
                                       app.Focus(false);
                                       app.Pause(true);
                                   },
                                   "fPPQ"},
                      ShutdownCase{"Resumed",
                                   [](engine::Application& app) {
                                       // Gives "PR". The focus was never lost, so shutdown adds
                                       // the whole "fPQ".
                                       app.Pause(true);
                                       app.Pause(false);
                                   },
                                   "PRfPQ"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
