/*
 * Checks that a window's size, position and fullscreen flag survive a trip through the settings,
 * and that unusable stored values give way to defaults. Remember writes the geometry; Recall reads
 * it back and judges it against the displays present now, which may differ from those it was saved
 * on. Size, position and flag are judged separately, so a bad size does not cost the user a good
 * position. The fixture collects log lines in one string, because a refusal must be reported and a
 * clean recall must be silent.
 */
#include "engine/backend/sdl/WindowGeometry.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Area = engine::WindowGeometry::Area;
using Position = engine::WindowGeometry::Position;

// A 1920 x 1080 monitor with a 1280 x 1024 one to its right.
const std::vector<Area> kDisplays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

class WindowGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed, or
    // a later log line would write into a dead string.
    void TearDown() override { engine::Log::SetSink(nullptr); }

    // The empty last argument stands for a default-built geometry: 540 x 960, no position, not
    // fullscreen. Those are the values the tests expect after a refusal.
    engine::WindowGeometry Recall() const { return engine::WindowGeometry::Recall(settings, kDisplays, {}); }
    // Writes the keys directly instead of going through Remember, so that a test can store values
    // no real window would have.
    void Store(int width, int height, int x, int y, int fullscreen) {
        settings.SetInt("window.width", width);
        settings.SetInt("window.height", height);
        settings.SetInt("window.x", x);
        settings.SetInt("window.y", y);
        settings.SetInt("window.fullscreen", fullscreen);
    }

    // The path matters only as text here: each refusal is expected to start with it.
    engine::SettingsStore settings{"/data/settings.json"};
    std::string logged;
};

TEST_F(WindowGeometryTest, WhatIsRememberedComesBack) {
    engine::WindowGeometry geometry;
    geometry.width = 700;
    geometry.height = 1000;
    geometry.position = Position{2100, 10};  // on the second display
    geometry.fullscreen = true;
    geometry.Remember(settings);

    const engine::WindowGeometry recalled = Recall();
    EXPECT_EQ(recalled.width, 700);
    EXPECT_EQ(recalled.height, 1000);
    ASSERT_TRUE(recalled.position);
    EXPECT_EQ(recalled.position->x, 2100);
    EXPECT_EQ(recalled.position->y, 10);
    EXPECT_TRUE(recalled.fullscreen);
    EXPECT_EQ(logged, "");
}

TEST_F(WindowGeometryTest, NothingStoredGivesTheDefaultsSilently) {
    engine::WindowGeometry defaults;
    // Differs from the built-in 540 x 960, so the result shows that the caller's defaults are the
    // ones used.
    defaults.width = 600;
    defaults.height = 900;
    const engine::WindowGeometry recalled = engine::WindowGeometry::Recall(settings, kDisplays, defaults);
    EXPECT_EQ(recalled.width, 600);
    EXPECT_EQ(recalled.height, 900);
    // No position means the window is centred, not that it sits at 0, 0.
    EXPECT_FALSE(recalled.position);
    EXPECT_FALSE(recalled.fullscreen);
    EXPECT_EQ(logged, "");
}

TEST_F(WindowGeometryTest, ValuesOutOfRangeAreRefusedOneByOneWithALogLine) {
    struct Case {
        const char* what;
        int width, height, x, y, fullscreen;
        int expectedWidth, expectedHeight;
        bool positionKept;
        bool expectedFullscreen;
        const char* logged;  // empty: nothing refused
    };
    // Limits are inclusive: 270 x 480 and 1920 x 1080 pass, while 269 or 1081 fails. Width and
    // height fall together, so 269 x 800 loses its valid 800 too. A window must fit a single
    // display: 3200 is exactly both widths side by side and is still refused. A position needs
    // more than a sliver in view: at x -500 a 540 wide window shows 40 columns, and at 2000, 1000
    // only 24 rows remain above the second display's lower edge at 1024; both are refused. At
    // 3000, 900 there are 200 columns and 124 rows left, which is enough.
    const Case cases[] = {
        {"smallest size", 270, 480, 0, 0, 0, 270, 480, true, false, ""},
        {"too narrow", 269, 800, 0, 0, 1, 540, 960, true, true,
         "window size 269 x 800 is smaller than 270 x 480"},
        {"too short", 600, 12, 0, 0, 0, 540, 960, true, false,
         "window size 600 x 12 is smaller than 270 x 480"},
        {"negative", -600, -800, 0, 0, 0, 540, 960, true, false, "window size -600 x -800 is smaller"},
        {"fills the larger display", 1920, 1080, 0, 0, 0, 1920, 1080, true, false, ""},
        {"wider than every display", 3200, 1000, 0, 0, 0, 540, 960, true, false,
         "window size 3200 x 1000 is larger than every display"},
        {"taller than every display", 800, 1081, 0, 0, 0, 540, 960, true, false,
         "is larger than every display"},
        {"on the second display", 540, 960, 3000, 900, 0, 540, 960, true, false, ""},
        {"left of every display", 540, 960, -500, 100, 0, 540, 960, false, false,
         "window position -500, 100 is off every display, using the centre"},
        {"above every display", 540, 960, 100, -40, 0, 540, 960, false, false,
         "window position 100, -40 is off"},
        {"below the second display", 540, 960, 2000, 1000, 0, 540, 960, false, false, "is off every display"},
        {"far away", 540, 960, 2000000000, 2000000000, 0, 540, 960, false, false, "is off every display"},
        {"fullscreen not a flag", 540, 960, 0, 0, 7, 540, 960, true, false,
         "window.fullscreen 7 is neither 0 nor 1, using 0"},
    };
    for (const Case& c : cases) {
        // The sink only appends, so without this a row would see the refusals of the rows before
        // it.
        logged.clear();
        Store(c.width, c.height, c.x, c.y, c.fullscreen);
        const engine::WindowGeometry recalled = Recall();
        EXPECT_EQ(recalled.width, c.expectedWidth) << c.what;
        EXPECT_EQ(recalled.height, c.expectedHeight) << c.what;
        EXPECT_EQ(recalled.position.has_value(), c.positionKept) << c.what;
        EXPECT_EQ(recalled.fullscreen, c.expectedFullscreen) << c.what;
        if (*c.logged == '\0') {
            EXPECT_EQ(logged, "") << c.what;
        } else {
            // Searching backwards from index 0 can match only at the start, so this demands the
            // settings path as a prefix.
            EXPECT_EQ(logged.rfind("/data/settings.json: window", 0), 0U) << c.what << ": " << logged;
            EXPECT_NE(logged.find(c.logged), std::string::npos) << c.what << ": " << logged;
        }
    }
}

TEST_F(WindowGeometryTest, AHalfStoredPairOrAValueOfAnotherTypeIsRefused) {
    settings.SetInt("window.width", 700);  // no height
    settings.SetInt("window.x", 10);
    // Text that looks like a number is still refused. With y gone, x has no partner, so this one
    // mistake yields two log lines: the wrong type, then the incomplete pair.
    settings.SetString("window.y", "10");
    // A float is refused even when its value is a whole 1, so fullscreen stays off.
    settings.SetFloat("window.fullscreen", 1.0f);
    const engine::WindowGeometry recalled = Recall();
    EXPECT_EQ(recalled.width, 540);
    EXPECT_FALSE(recalled.position);
    EXPECT_FALSE(recalled.fullscreen);
    for (const char* line :
         {"window.width and window.height are not stored together", "window.y is not a whole number",
          "window.x and window.y are not stored together", "window.fullscreen is not a whole number"})
        EXPECT_NE(logged.find(line), std::string::npos) << line << " in:\n" << logged;
}

TEST_F(WindowGeometryTest, ACentredWindowForgetsAnOldPosition) {
    Store(540, 960, 100, 100, 0);
    engine::WindowGeometry centred;
    // Remember has to remove the stored x and y when there is no position; merely skipping them
    // would bring the window back at 100, 100.
    centred.Remember(settings);
    EXPECT_FALSE(Recall().position);
}

TEST_F(WindowGeometryTest, WithoutDisplaysNothingStoredIsTrusted) {
    Store(700, 1000, 100, 100, 0);
    // The stored 700 x 1000 at 100, 100 would pass with kDisplays. With no display to measure
    // against, neither size nor position can be confirmed, so both fall back.
    const engine::WindowGeometry recalled = engine::WindowGeometry::Recall(settings, {}, {});
    EXPECT_EQ(recalled.width, 540);
    EXPECT_FALSE(recalled.position);
}

}  // namespace
