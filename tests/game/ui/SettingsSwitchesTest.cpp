/*
 * Checks the sound switch from its stored value to what the player sees. ChangeSoundState updates
 * the settings store and the static IsOn flag, and the toggle controller slides its knob and
 * blends its background to match. The first test covers the values a settings file may hold, the
 * second the timing of the slide. The toggle controllers keep state in static members, so it has
 * to be reset before each test.
 */
#include "engine/core/GameObject.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/core/ConstantsManager.h"
#include "game/ui/MusicToggleController.h"
#include "game/ui/SettingsControl.h"
#include "game/ui/SoundToggleController.h"
#include "tests/support/GameFixture.h"

#include <climits>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using game::ConstantsManager;
using game::SettingsControl;
using game::SoundToggleController;

class SettingsSwitchesTest : public ::testing::Test {
protected:
    // Static members such as IsOn and t survive from one test to the next, so a slide or state
    // left by an earlier test would change the results here.
    void SetUp() override {
        SoundToggleController::ResetClassState();
        game::MusicToggleController::ResetClassState();
    }
    engine::SettingsStore& Store() { return fixture.app.Settings(); }
    tests::GameFixture fixture;
};

TEST_F(SettingsSwitchesTest, ChangingTheSoundNegatesTheStoredValueAndShowsWhetherItIsOneNow) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int storedAfter;
        bool shownAfter;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"on", 1, -1, false, false},
        {"off", -1, 1, true, false},
        // Neither on nor off counts as off, and negating it keeps it so.
        {"zero", 0, 0, false, false},
        {"absent", std::nullopt, 0, false, false},
        // A damaged settings file: read as off, so one tap turns it on; never negated past int's range.
        {"out of range", 7, 1, true, true},
        {"most negative", INT_MIN, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.logged.clear();
        // Emptying the store matters most for the absent case, which would otherwise find the
        // value stored by the case before it.
        Store().DeleteAll();
        if (c.stored) Store().SetInt(ConstantsManager::SOUND_KEY, *c.stored);
        auto& control = fixture.app.GetScene().Create("Settings").Add<SettingsControl>();
        control.ChangeSoundState();
        EXPECT_EQ(Store().GetInt(ConstantsManager::SOUND_KEY), c.storedAfter);
        EXPECT_EQ(SoundToggleController::IsOn, c.shownAfter);
        EXPECT_EQ(fixture.logged.find("Sound = ") != std::string::npos, c.logged) << fixture.logged;
    }
}

TEST_F(SettingsSwitchesTest, TheSwitchShowsTheStoredStateAtOnceAndSlidesToTheNewOneWithinItsTime) {
    Store().SetInt(ConstantsManager::SOUND_KEY, ConstantsManager::SOUND_ON);
    engine::Scene& scene = fixture.app.GetScene();
    engine::GameObject& panel = scene.Create("Panel");
    panel.Add<engine::UIRect>();
    auto& control = panel.Add<SettingsControl>();
    engine::GameObject& track = scene.Create("Track", &panel);
    track.Add<engine::UIRect>();
    auto& background = track.Add<engine::Image>();
    engine::GameObject& knob = scene.Create("Knob", &track);
    auto& knobRect = knob.Add<engine::UIRect>();
    // The knob's starting place serves as the on position, and its mirror image, -50, is where the
    // switch rests when off.
    knobRect.position = {50.0f, 0.0f};
    auto& toggle = track.Add<SoundToggleController>();
    toggle.toggleBgImage = &background;
    toggle.HandleTransform = &knobRect;
    toggle.speed = 4.0f;  // 1 / (2 x 4) = 0.125 s, between 7 and 8 frames at 60 fps
    scene.Begin();
    fixture.Frames(1);
    EXPECT_EQ(knobRect.position.x, 50.0f);
    EXPECT_EQ(background.color, toggle.onColorBg);

    control.ChangeSoundState();
    toggle.Switching();
    // Four frames are about 0.067 s of the 0.125 s slide, roughly half way, so position and colour
    // must both lie strictly between their end values.
    fixture.Frames(4);
    EXPECT_TRUE(toggle.switching);
    EXPECT_LT(knobRect.position.x, 50.0f);
    EXPECT_GT(knobRect.position.x, -50.0f);
    EXPECT_NE(background.color, toggle.onColorBg);
    EXPECT_NE(background.color, toggle.offColorBg);
    // Eight frames make about 0.133 s, just past the end of the slide. The knob and colour must
    // then match their end values exactly, with no remainder from the last step.
    fixture.Frames(4);
    EXPECT_FALSE(toggle.switching);
    EXPECT_EQ(knobRect.position.x, -50.0f);
    EXPECT_EQ(background.color, toggle.offColorBg);
    // The slide's progress is a static member and has to be back at zero, so that the next slide
    // starts from its beginning.
    EXPECT_EQ(SoundToggleController::t, 0.0f);
}

}  // namespace
