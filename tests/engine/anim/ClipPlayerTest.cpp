/*
 * Plays clips on a small scene and checks the values they set on transform, image and object, the
 * events they fire, and how clip files are loaded or refused. The fixture builds a button with one
 * child and a player, and notes events and finishes in one list, so their order can be compared.
 * Tests add a clip, run a first frame that carries no time, then play and step by sixtieths of a
 * second.
 */
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

AnimationClip::Curve Curve(const char* path, AnimationClip::Property property,
                           std::vector<AnimationClip::Key> keys, bool relative = false) {
    // The values fill the curve in the order its fields are declared, which is why `relative`
    // comes before the keys here although it is the last parameter.
    return {path, property, relative, std::move(keys)};
}

class ClipPlayerTest : public ::testing::Test {
protected:
    // The child has to be called "Icon", since curves find their target by that path, while an
    // empty path means the player's own object.
    ClipPlayerTest() {
        GameObject& object = t.scene.Create("button");
        icon = &t.scene.Create("Icon", &object).Add<Image>();
        player = &object.Add<ClipPlayer>();
        player->OnEvent([this](std::string_view clip, std::string_view event) {
            events.push_back(std::string(clip) + ":" + std::string(event));
        });
        player->OnFinished(
            [this](std::string_view clip) { events.push_back(std::string(clip) + " finished"); });
        t.scene.Begin();
    }

    /// Frames after the first (which has no time) of 1/60 s each.
    void Seconds(double seconds) { t.Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    tests::TestScene t;
    Image* icon = nullptr;
    ClipPlayer* player = nullptr;
    std::vector<std::string> events;
};

TEST_F(ClipPlayerTest, PlaysSetsValuesFiresEventsAndEnds) {
    AnimationClip show;
    show.name = "Show";
    show.duration = 0.5f;
    // Alpha runs from 0 to 1 in the clip but ends up in the image's colour as 0 to 255. Active
    // drops to 0 at 0.4 s, before the clip ends, yet the alpha must still reach its last value.
    show.curves = {Curve("", AnimationClip::Property::X, {{0.0f, 0.0f}, {0.5f, 10.0f}}),
                   Curve("Icon", AnimationClip::Property::Alpha, {{0.0f, 0.0f}, {0.5f, 1.0f}}),
                   Curve("Icon", AnimationClip::Property::Active, {{0.0f, 1.0f}, {0.4f, 0.0f}})};
    show.events = {{0.25f, "half"}, {0.5f, "end"}};
    player->AddClip(show);
    t.Frames(1);
    ASSERT_TRUE(player->Play("Show"));
    EXPECT_EQ(icon->color.a, 0) << "the first values apply at once";
    EXPECT_TRUE(player->IsPlaying("Show"));
    // Fifteen frames: half of the clip's 0.5 s, so x is half of 10, and the event at 0.25 s is
    // just reached.
    Seconds(0.25);
    EXPECT_NEAR(player->GetTransform().LocalPosition().x, 5.0f, 1e-3);
    EXPECT_EQ(events, std::vector<std::string>{"Show:half"});
    Seconds(0.3);
    EXPECT_FALSE(player->IsPlaying());
    // Compared exactly, although the run goes to 0.55 s: past the end the last key's value holds
    // and nothing is interpolated or overshot.
    EXPECT_EQ(player->GetTransform().LocalPosition().x, 10.0f) << "ends on its last values";
    EXPECT_EQ(icon->color.a, 255);
    EXPECT_FALSE(icon->GetGameObject().ActiveSelf());
    const std::vector<std::string> expected{"Show:half", "Show:end", "Show finished"};
    EXPECT_EQ(events, expected);
}

TEST_F(ClipPlayerTest, LoopingRelativeClipsSwingAroundTheirRestValue) {
    AnimationClip swing;
    swing.name = "Swing";
    swing.duration = 1.0f;
    swing.loop = true;
    swing.curves = {
        Curve("", AnimationClip::Property::Rotation, {{0.0f, 0.0f}, {0.5f, 10.0f}, {1.0f, 0.0f}}, true)};
    swing.events = {{0.0f, "wrap"}};
    player->AddClip(swing);
    player->GetTransform().SetLocalRotation(90.0f);
    t.Frames(1);
    player->Play("Swing");
    // Passes begin at 0, 1 and 2 s, which makes three events. The run stops in the middle of the
    // third pass, where the curve adds its 10 to the rest value of 90.
    Seconds(2.5);
    EXPECT_EQ(events.size(), 3u) << "once per pass, also at the start";
    EXPECT_NEAR(player->GetTransform().LocalRotation(), 100.0f, 1e-3);
    player->Play("Swing");  // restarting in mid swing keeps 90 as the rest value
    // Had the restart taken the current 100 as the rest value, the rotation would be 110 here.
    Seconds(0.5);
    EXPECT_NEAR(player->GetTransform().LocalRotation(), 100.0f, 1e-3);
    player->Stop();
    Seconds(0.2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(player->GetTransform().LocalRotation(), 100.0f, 1e-3) << "stopping leaves the values";
}

TEST_F(ClipPlayerTest, ClipFilesLoadAndBadOnesAreRefused) {
    Resources resources(FISHING_DATA_DIR);
    t.scene.GetServices().resources = &resources;
    // Set after the scene has begun, so it is Play that has to bring in the clips of the file.
    player->clipFile = "clips/fish_catch.json";
    EXPECT_TRUE(player->Play("FishCatchAnim"));
    EXPECT_TRUE(player->HasClip("FishCatchAnimR"));

    std::vector<std::string> logged;
    Log::SetSink([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
    EXPECT_FALSE(player->Play("Dance"));
    // Removed before the checks, as the sink refers to the local `logged`.
    Log::SetSink(nullptr);
    EXPECT_TRUE(player->IsPlaying("FishCatchAnim")) << "an unknown clip stops nothing";
    EXPECT_EQ(logged.size(), 1u);

    // Each text breaks one thing, and the error must give the source name, the path to the bad
    // value and the reason, in that order.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"clips": {"A": {"duration": 1, "curves": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]}}})",
         "clips.A.curves[0].property: 'colour' is none of"},
        {R"({"clips": {"A": {"duration": 1, "curves": [{"property": "x", "keys": [{"time": 2, "value": 1}]}]}}})",
         "clips.A.curves[0].keys[0].time: 2.000000 lies outside"},
        {R"({"clips": {"A": {"duration": 1, "speed": 2}}})", "clips.A.speed: unknown key"},
    };
    // Load works on the text alone; the file name passed with it serves to label the error. One
    // bad value is enough to refuse the whole text, so no clips come back.
    for (const auto& [text, expected] : bad) {
        const AnimationClip::LoadResult result = AnimationClip::Load(text, "clips/bad.json");
        EXPECT_TRUE(result.clips.empty());
        EXPECT_NE(result.error.find(std::string("clips/bad.json: ") + expected), std::string::npos)
            << result.error;
    }
}

}  // namespace
}  // namespace engine
