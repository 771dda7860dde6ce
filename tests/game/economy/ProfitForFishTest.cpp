/*
 * Checks the price labels that pop up over caught fish. ShowCostAnim writes the price on the first
 * label whose clip is not playing and starts that clip; MoveTo then ties the label just shown to a
 * place in the world. From there the label is redrawn relative to the main camera until its clip
 * ends, which also makes it free again.
 */
#include "engine/anim/ClipPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/economy/ProfitForFish.h"
#include "game/economy/ScoreboardControl.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vec2;
using game::ProfitForFish;

/// Three labels with the real "CostAnim" clip, the scoreboard that formats prices and a main camera.
class ProfitForFishTest : public ::testing::Test {
protected:
    ProfitForFishTest() {
        engine::Scene& scene = t.app.GetScene();
        scene.Create("Scoreboard").Add<game::ScoreboardControl>();
        GameObject& cameraObject = scene.Create("Main Camera");
        camera = &cameraObject.Add<engine::Camera>();
        // Labels are placed by converting world positions through the main camera, so the scene
        // needs one before it begins.
        engine::Camera::SetMain(scene, camera);
        GameObject& object = scene.Create("ProfitForFish");
        profit = &object.Add<ProfitForFish>();
        for (int i = 0; i < 3; ++i) {
            GameObject& label = scene.Create("Cost" + std::to_string(i), &object);
            label.Add<engine::UIRect>().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, 80.0f});
            engine::Text& text = label.Add<engine::Text>();
            engine::ClipPlayer& anim = label.Add<engine::ClipPlayer>();
            anim.clipFile = "clips/cost_label.json";
            // The order of this list is the order in which free labels are looked for.
            profit->GOCost.push_back({&text, &anim});
        }
        scene.Begin();
        t.Frames(1);
    }

    engine::Text& TextOf(std::size_t label) { return *profit->GOCost[label].TextCost; }
    bool Playing(std::size_t label) { return profit->GOCost[label].Anim->IsPlaying(); }
    // The centre on the canvas as drawn, which includes both the label's place and the rise added
    // by the clip.
    Vec2 CentreOf(std::size_t label) {
        return TextOf(label).GetGameObject().Get<engine::UIRect>()->CanvasBox().centre;
    }
    // The clip moves the label through its local y, so this tells how far it has risen.
    float RiseOf(std::size_t label) { return TextOf(label).GetTransform().LocalPosition().y; }

    tests::GameFixture t;
    engine::Camera* camera = nullptr;
    ProfitForFish* profit = nullptr;
};

TEST_F(ProfitForFishTest, APriceGoesToTheFirstFreeLabelOrNowhere) {
    // The test never assigns the scoreboard, so the component must have found it by itself.
    ASSERT_EQ(profit->scoreboardControl, game::ScoreboardControl::Instance);
    const struct {
        std::vector<bool> playing;
        int expected;  ///< -1: nothing shown
    } cases[] = {
        {{false, false, false}, 0}, {{true, false, false}, 1}, {{true, false, true}, 1},
        {{true, true, false}, 2},   {{false, true, true}, 0},  {{true, true, true}, -1},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < 3; ++i) {
            // The playing clip is the only busy mark, so stopping all and replaying some sets up
            // each row regardless of the one before.
            profit->GOCost[i].Anim->Stop();
            if (c.playing[i]) profit->GOCost[i].Anim->Play("CostAnim");
            // A marker text shows which labels were written; 1500 appears as $1.5K through the
            // scoreboard's short notation.
            TextOf(i).text = "before";
        }
        const game::GOCostData* shown = profit->ShowCostAnim(1500.0);
        for (std::size_t i = 0; i < 3; ++i) {
            const bool chosen = static_cast<int>(i) == c.expected;
            EXPECT_EQ(TextOf(i).text, chosen ? "$1.5K" : "before")
                << "label " << i << " expected " << c.expected;
            EXPECT_EQ(Playing(i), c.playing[i] || chosen);
        }
        EXPECT_EQ(shown, c.expected < 0 ? nullptr : &profit->GOCost[static_cast<std::size_t>(c.expected)]);
    }
}

TEST_F(ProfitForFishTest, ALabelRisesFadesAndIsFreeAgainAfterItsClip) {
    profit->ShowCostAnim(2750000.0);
    EXPECT_EQ(TextOf(0).text, "$2.75M");
    EXPECT_EQ(TextOf(0).color.a, 255);
    const float startRise = RiseOf(0);
    // The clip lasts 60 frames here: after 59 the label is still busy, and one more frame ends it.
    t.Frames(59);
    EXPECT_TRUE(Playing(0));
    profit->ShowCostAnim(12.0);
    EXPECT_EQ(TextOf(1).text, "$12") << "the first label is still busy";
    t.Frames(1);
    EXPECT_FALSE(Playing(0));
    EXPECT_EQ(TextOf(0).color.a, 0) << "ends hidden";
    EXPECT_NEAR(RiseOf(0) - startRise, 120.0f, 1.0f);
    // The first label is chosen again although the third was never used, because the search starts
    // from the front each time.
    EXPECT_EQ(profit->ShowCostAnim(3.0), &profit->GOCost[0]);
}

TEST_F(ProfitForFishTest, EachLabelStaysOverTheWorldPlaceOfItsCatch) {
    camera->GetTransform().SetPosition({0.0f, -10.0f});
    profit->ShowCostAnim(5.0);
    // Applies to the label shown last, which is why each MoveTo directly follows its own
    // ShowCostAnim.
    profit->MoveTo({1.0f, -12.0f});
    profit->ShowCostAnim(6.0);
    profit->MoveTo({-2.0f, -11.0f});
    profit->ShowCostAnim(7.0);  // shown where it stands: not moved
    const Vec2 unmoved = CentreOf(2);

    const auto expectAt = [&](std::size_t label, Vec2 world) {
        const Vec2 canvas = camera->WorldToCanvas(world);
        EXPECT_NEAR(CentreOf(label).x, canvas.x, 1e-2f) << "label " << label;
        // Canvas y grows downwards while the label's local y grows upwards, so the rise is
        // subtracted.
        EXPECT_NEAR(CentreOf(label).y, canvas.y - RiseOf(label), 1e-2f) << "label " << label;
    };
    // Checked before any frame has run: MoveTo places its label at once, and the second call did
    // not drag the first label along.
    expectAt(0, {1.0f, -12.0f});
    expectAt(1, {-2.0f, -11.0f});
    // Four steps of 10 frames stay below the clip's 60, so all three labels are still busy when
    // the next price is asked for.
    for (int step = 0; step < 4; ++step) {
        // The camera moves but the expected world places do not, so the labels must be placed anew
        // as it goes.
        camera->GetTransform().Translate({0.0f, 0.5f});  // the camera follows the rising hook
        t.Frames(10);
        expectAt(0, {1.0f, -12.0f});
        expectAt(1, {-2.0f, -11.0f});
        EXPECT_EQ(CentreOf(2), unmoved);
    }
    EXPECT_GT(RiseOf(0), 30.0f) << "the clip moved the label up meanwhile";

    // With every label busy nothing is shown, and moving then touches no label.
    EXPECT_EQ(profit->ShowCostAnim(8.0), nullptr);
    const Vec2 before = CentreOf(1);
    profit->MoveTo({40.0f, 40.0f});
    EXPECT_EQ(CentreOf(1), before);
}

}  // namespace
