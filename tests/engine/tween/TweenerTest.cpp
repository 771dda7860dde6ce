/*
 * Checks tweens of transforms, canvas rects and plain floats frame by frame: where they end, on
 * which frame, and what happens when they are killed or lose their owner. Each test starts tweens
 * through Tweens(), steps the scene with t.Frames and compares positions and completion counts. At
 * 60 frames a second a 1 s tween is still running after 59 frames and completes during the 60th.
 * Tweens belong to an object, or to the object behind a transform or rect, and that ownership
 * decides which ones stop together.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/CanvasPlacement.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UIRect.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tweener;
using engine::TweenHandle;
using engine::UIRect;
using engine::Vec2;

constexpr std::array kEases = {Ease::Linear,  Ease::QuadIn,    Ease::QuadOut,    Ease::QuadInOut,
                               Ease::CubicIn, Ease::CubicOut,  Ease::CubicInOut, Ease::BackIn,
                               Ease::BackOut, Ease::BackInOut, Ease::SineInOut,  Ease::SineIn,
                               Ease::SineOut};

class TweenerTest : public ::testing::Test {
protected:
    TweenerTest() {
        t.scene.Begin();
        t.Frames(1);  // the first frame has no duration
    }

    // Asks for the tweener on every call instead of keeping a reference, since a test may unload
    // the one it used before.
    Tweener& Tweens() { return Tweener::Of(t.scene); }

    UIRect& MakeRect(const char* name, GameObject* parent = nullptr) {
        UIRect& rect = t.scene.Create(name, parent).Add<UIRect>();
        rect.Place({0.0f, 0.0f}, {100.0f, 200.0f}, {50.0f, 50.0f});
        return rect;
    }

    tests::TestScene t;
};

// Four tweens of equal length share one counter, so completions must jump from 0 to 4 in a single
// frame and then stay there.
TEST_F(TweenerTest, EveryKindAndCurveEndsExactlyOnTargetAtItsDurationAndCompletesOnce) {
    for (Ease ease : kEases) {
        SCOPED_TRACE(std::string(engine::EaseName(ease)));
        GameObject& mover = t.scene.Create("mover");
        mover.GetTransform().SetPosition({1.0f, 2.0f});
        UIRect& rect = MakeRect("rect");
        GameObject& valueOwner = t.scene.Create("value");
        float value = 0.25f;
        int completions = 0;
        const auto count = [&completions] { ++completions; };
        // Fractions such as 10.3 have no exact float form, so the exact comparisons below hold
        // only if the last step writes the target itself and not a rounded interpolation. The
        // canvas centre is compared with a tolerance instead.
        const Vec2 worldTarget{10.3f, -4.1f};
        const Vec2 scaleTarget{0.8f, 1.7f};
        const Vec2 canvasTarget{900.5f, 120.25f};
        const TweenHandle move = Tweens().Move(mover.GetTransform(), worldTarget, 1.0f, ease, count);
        Tweens().Scale(mover.GetTransform(), scaleTarget, 1.0f, ease, count);
        Tweens().MoveCentre(rect, canvasTarget, 1.0f, ease, count);
        Tweens().Float(
            valueOwner, 0.25f, 7.5f, 1.0f, [&value](float v) { value = v; }, ease, count);

        t.Frames(59);
        EXPECT_TRUE(Tweens().IsRunning(move));
        EXPECT_EQ(completions, 0);
        EXPECT_NE(mover.GetTransform().Position(), worldTarget);
        EXPECT_NE(value, 7.5f);

        t.Frames(1);
        EXPECT_FALSE(Tweens().IsRunning(move));
        EXPECT_EQ(completions, 4);
        EXPECT_EQ(mover.GetTransform().Position(), worldTarget);
        EXPECT_EQ(mover.GetTransform().LocalScale(), scaleTarget);
        EXPECT_NEAR(rect.CanvasBox().centre.x, canvasTarget.x, 1e-3f);
        EXPECT_NEAR(rect.CanvasBox().centre.y, canvasTarget.y, 1e-3f);
        EXPECT_EQ(value, 7.5f);

        t.Frames(30);
        EXPECT_EQ(completions, 4) << "a completion runs once";
        EXPECT_EQ(Tweens().RunningCount(), 0u);
        t.scene.Destroy(mover);
        t.scene.Destroy(rect.GetGameObject());
        t.scene.Destroy(valueOwner);
        // Destruction takes effect at the end of a frame, so one is run before the next curve
        // creates its objects.
        t.Frames(1);
    }
}

TEST_F(TweenerTest, DurationsInFramesFromAnyStartFrame) {
    // The expected count is seconds times 60, with a minimum of one frame: 0.25 s gives 15 and 0 s
    // gives 1. 1.6f is stored slightly above 1.6 and must still end on frame 96, not 97. The start
    // offsets show that the result does not depend on the scene's clock.
    const struct {
        int startAfter;
        float seconds;
        int endFrames;
    } cases[] = {{0, 1.0f, 60}, {7, 1.0f, 60}, {3, 0.5f, 30}, {11, 0.25f, 15}, {5, 1.6f, 96}, {2, 0.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s after " << c.startAfter << " frames");
        t.Frames(c.startAfter);
        GameObject& owner = t.scene.Create("owner");
        int endedAfter = -1;
        int frames = 0;
        Tweens().Float(
            owner, 0.0f, 1.0f, c.seconds, [](float) {}, Ease::Linear, [&] { endedAfter = frames; });
        // frames is raised only after t.Frames returns, so the completion, which reads it by
        // reference, sees the number of the frame being run. The limit of 120 lies above the
        // longest case and ends the loop if a tween does not complete, leaving endedAfter at -1.
        for (frames = 1; frames <= 120 && endedAfter < 0; ++frames) t.Frames(1);
        EXPECT_EQ(endedAfter, c.endFrames);
        t.scene.Destroy(owner);
    }
}

TEST_F(TweenerTest, EasingShapesTheWayBetween) {
    GameObject& linear = t.scene.Create("linear");
    GameObject& quadIn = t.scene.Create("quadIn");
    Tweens().Move(linear.GetTransform(), {10.0f, 0.0f}, 1.0f, Ease::Linear);
    Tweens().Move(quadIn.GetTransform(), {10.0f, 0.0f}, 1.0f, Ease::QuadIn);
    // Half of the 60 frames, so the time fraction is 0.5: Linear gives 10 * 0.5 = 5 and QuadIn
    // gives 10 * 0.5 * 0.5 = 2.5.
    t.Frames(30);
    EXPECT_NEAR(linear.GetTransform().Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(quadIn.GetTransform().Position().x, 2.5f, 1e-3f);
}

TEST_F(TweenerTest, KillStopsWhereItIsWithoutCompletion) {
    GameObject& object = t.scene.Create("object");
    GameObject& other = t.scene.Create("other");
    int completions = 0;
    const TweenHandle killed = Tweens().Move(object.GetTransform(), {60.0f, 0.0f}, 1.0f, Ease::Linear,
                                             [&completions] { ++completions; });
    Tweens().Scale(other.GetTransform(), {2.0f, 2.0f}, 1.0f, Ease::Linear, [&completions] { ++completions; });
    Tweens().Move(other.GetTransform(), {5.0f, 5.0f}, 1.0f, Ease::Linear, [&completions] { ++completions; });
    t.Frames(30);
    Tweens().Kill(killed);
    // Ends both the scale and the move of this object, for which no handles were kept.
    Tweens().KillAllOf(other);
    const Vec2 stoppedAt = object.GetTransform().Position();
    EXPECT_NEAR(stoppedAt.x, 30.0f, 1e-3f);
    EXPECT_FALSE(Tweens().IsRunning(killed));
    // Runs past frame 60, where the tweens would have ended, so one that survived would show as a
    // movement or a completion.
    t.Frames(60);
    EXPECT_EQ(object.GetTransform().Position(), stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens().RunningCount(), 0u);

    Tweens().Kill(killed);  // stale and empty handles are harmless
    Tweens().Kill(TweenHandle{});
    EXPECT_FALSE(Tweens().IsRunning(TweenHandle{}));
}

TEST_F(TweenerTest, SettersAndCompletionsMayKillAndStartTweens) {
    GameObject& object = t.scene.Create("object");
    std::vector<std::string> journal;
    // Declared before the call because the setter captures it by reference, and it holds the real
    // handle only once Float has returned. The setter first uses it above 0.4, about 25 frames in,
    // and so kills the tween from within that tween's own update.
    TweenHandle self;
    self = Tweens().Float(
        object, 0.0f, 1.0f, 1.0f,
        [&](float v) {
            if (v > 0.4f) Tweens().Kill(self);
        },
        Ease::Linear, [&journal] { journal.push_back("killed one completed"); });
    // A chain: the second half starts from the first one's completion and ends 1 s after the start.
    Tweens().Move(object.GetTransform(), {5.0f, 0.0f}, 0.5f, Ease::Linear, [&] {
        journal.push_back("first half");
        // Started from a completion on frame 30, this tween needs 30 more frames and must end on
        // frame 60. If it were also advanced in the frame that creates it, it would end on frame
        // 59 and break the first journal check. Adding a tween here must not disturb the update
        // that is under way.
        Tweens().Move(object.GetTransform(), {10.0f, 0.0f}, 0.5f, Ease::Linear,
                      [&journal] { journal.push_back("second half"); });
    });
    t.Frames(59);
    EXPECT_EQ(journal, std::vector<std::string>{"first half"});
    EXPECT_FALSE(Tweens().IsRunning(self));
    t.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first half", "second half"}));
    EXPECT_EQ(object.GetTransform().Position(), (Vec2{10.0f, 0.0f}));
}

/// Writes into memory its object owns, so a setter called after the object is gone shows under ASan.
class Gauge : public engine::Component {
public:
    std::vector<float> values = std::vector<float>(4, 0.0f);
};

TEST_F(TweenerTest, TweensOfADestroyedObjectStopWithoutTouchingIt) {
    // The last case matters most: Destroy comes between frames 59 and 60, and the object lasts
    // until frame 60 ends. The tween would complete in that frame, so it has to stop for an object
    // already marked for destruction, not just for one that is gone.
    const struct {
        const char* when;
        int framesBeforeDestroy;
    } cases[] = {{"in the frame it started", 0}, {"half way", 30}, {"on the last frame", 59}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        GameObject& parent = t.scene.Create("parent");
        GameObject& object = t.scene.Create("object", &parent);
        Gauge& gauge = object.Add<Gauge>();
        UIRect& rect = MakeRect("rect", &object);
        int completions = 0;
        const auto count = [&completions] { ++completions; };
        // The setter holds a plain reference to the gauge; what keeps it from running too late is
        // that the tween is owned by the same object.
        Tweens().Float(
            object, 0.0f, 1.0f, 1.0f, [&gauge](float v) { gauge.values[2] = v; }, Ease::QuadOut, count);
        Tweens().Move(object.GetTransform(), {3.0f, 3.0f}, 1.0f, Ease::Linear, count);
        Tweens().MoveCentre(rect, {10.0f, 10.0f}, 1.0f, Ease::Linear, count);
        t.Frames(c.framesBeforeDestroy);
        t.scene.Destroy(parent);  // children go with it
        t.Frames(90);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(Tweens().RunningCount(), 0u);
    }
}

TEST_F(TweenerTest, ADestroyedTweenerIsMadeAgainAndItsTweensAreDropped) {
    GameObject& object = t.scene.Create("object");
    int completions = 0;
    Tweens().Move(object.GetTransform(), {1.0f, 1.0f}, 1.0f, Ease::Linear, [&completions] { ++completions; });
    // Read only before UnloadAll; after that the test goes through Tweens() again.
    Tweener* first = &Tweens();
    EXPECT_EQ(first->GetGameObject().Name(), "Tweener");
    EXPECT_TRUE(first->GetGameObject().Persistent());
    t.scene.UnloadAll();
    t.Frames(90);
    EXPECT_EQ(completions, 0);
    // The count was still 0 after 90 frames, so the first tween did not outlive the unload. The
    // new one alone must bring it to 1 after its 60 frames.
    GameObject& again = t.scene.Create("again");
    Tweens().Move(again.GetTransform(), {1.0f, 1.0f}, 1.0f, Ease::Linear, [&completions] { ++completions; });
    t.Frames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, CentreMovesLandOnCanvasPointsUnderScaledParents) {
    // Uneven parent scales and differing anchors make canvas and local coordinates disagree, so a
    // tween that mixed them up would miss. The last target lies at a negative x, which must not be
    // clamped.
    const struct {
        Vec2 parentScale;
        Vec2 anchor;
        Vec2 target;
    } cases[] = {
        {{1.0f, 1.0f}, {0.0f, 0.0f}, {540.0f, 960.0f}},
        {{2.0f, 0.5f}, {0.5f, 0.5f}, {100.0f, 1800.0f}},
        {{0.75f, 1.25f}, {1.0f, 0.0f}, {-40.0f, 20.0f}},
    };
    for (const auto& c : cases) {
        UIRect& parent = t.scene.Create("panel").Add<UIRect>();
        parent.Place({0.5f, 0.5f}, {30.0f, -70.0f}, {600.0f, 800.0f});
        parent.GetTransform().SetLocalScale(c.parentScale);
        UIRect& rect = t.scene.Create("child", &parent.GetGameObject()).Add<UIRect>();
        rect.Place(c.anchor, {12.0f, 34.0f}, {80.0f, 80.0f});
        // Fixes the starting centre, so the half-way point is known: for the first case (300 +
        // 540) / 2 = 420 and (400 + 960) / 2 = 680 after 15 of 30 frames.
        engine::SetCanvasCentre(rect, {300.0f, 400.0f});
        EXPECT_NEAR(rect.CanvasBox().centre.x, 300.0f, 1e-3f);
        EXPECT_NEAR(rect.CanvasBox().centre.y, 400.0f, 1e-3f);
        Tweens().MoveCentre(rect, c.target, 0.5f, Ease::Linear);
        t.Frames(15);
        EXPECT_NEAR(rect.CanvasBox().centre.x, (300.0f + c.target.x) / 2.0f, 1e-2f);
        EXPECT_NEAR(rect.CanvasBox().centre.y, (400.0f + c.target.y) / 2.0f, 1e-2f);
        t.Frames(15);
        EXPECT_NEAR(rect.CanvasBox().centre.x, c.target.x, 1e-3f);
        EXPECT_NEAR(rect.CanvasBox().centre.y, c.target.y, 1e-3f);
        t.scene.Destroy(parent.GetGameObject());
    }
}

}  // namespace
