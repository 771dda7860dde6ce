#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TapDispatcher.h"
#include "engine/ui/UIRect.h"

#include "support/NullRenderer.h"
#include "support/TestScene.h"
#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using tests::NullRenderer;

// A view 600 pixels high in the middle of the canvas (y 660..1260) over a content of 1800: it can
// scroll 1200 pixels. A button fills the content's first 200 pixels.
constexpr float kViewTop = 660.0f;
constexpr float kViewBottom = 1260.0f;
constexpr float kContentHeight = 1800.0f;

class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() {
        GameObject& view = test.scene.Create("view");
        view.Add<UIRect>().Place({0.5f, 0.5f}, {}, {400.0f, kViewBottom - kViewTop});
        view.Add<Image>().color = {0, 0, 0, 40};
        view.Add<RectMask>();
        scroll = &view.Add<ScrollRect>();
        GameObject& content = test.scene.Create("content", &view);
        content.Add<UIRect>().Place({0.5f, 0.0f}, {0.0f, kContentHeight / 2.0f}, {400.0f, kContentHeight});
        scroll->content = content.Get<UIRect>();
        GameObject& tile = test.scene.Create("tile", &content);
        tile.Add<UIRect>().Place({0.5f, 0.0f}, {0.0f, 100.0f}, {400.0f, 200.0f});
        tile.Add<Image>();
        tile.Add<Button>().AddListener([this] { ++clicks; });
        tileRect = tile.Get<UIRect>();
        test.loop.AddSystem(taps);
        test.scene.Begin();
        test.Frames(1);
    }

    float ContentTop() const {
        const UIRect::Box box = scroll->content->CanvasBox();
        return box.centre.y - box.size.y / 2.0f;
    }
    /// One frame per touch phase, as a finger does it.
    void Down(Vec2 at) {
        Touch([&] { test.input.PointerDown(at); });
    }
    void Move(Vec2 to) {
        Touch([&] { test.input.PointerMove(to); });
    }
    void Up(Vec2 at) {
        Touch([&] { test.input.PointerUp(at); });
    }
    void Touch(const std::function<void()>& phase) {
        phase();
        test.Frames(1);
    }
    /// Drags from `from` to `to` in `steps` frames and lifts the finger there.
    void Swipe(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i)
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Up(to);
    }

    tests::TestScene test;
    TapDispatcher taps{test.scene, test.input};
    ScrollRect* scroll = nullptr;
    UIRect* tileRect = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, TheNormalizedPositionPlacesTheContentBetweenTopAndBottomAndIsClamped) {
    struct Case {
        float set;
        float expected;
        float contentTop;
    };
    const Case cases[] = {
        {1.0f, 1.0f, kViewTop},
        {0.0f, 0.0f, kViewBottom - kContentHeight},
        {0.5f, 0.5f, kViewTop - 600.0f},
        {7.0f, 1.0f, kViewTop},
        {-3.0f, 0.0f, kViewBottom - kContentHeight},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, kViewTop},
    };
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(ContentTop(), c.contentTop) << c.set;
    }
    // A content that fits the view stays at the top.
    scroll->content->size.y = 500.0f;
    scroll->content->position.y = 250.0f;
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(ContentTop(), kViewTop);
}

TEST_F(ScrollRectTest, TheContentFollowsTheFingerAndStopsAtBothEnds) {
    scroll->inertia = false;
    Down({540.0f, 1200.0f});
    Move({540.0f, 1100.0f});
    EXPECT_FLOAT_EQ(ContentTop(), kViewTop - 100.0f);
    Move({540.0f, 1150.0f});
    EXPECT_FLOAT_EQ(ContentTop(), kViewTop - 50.0f);
    // Far past either end the content stays at that end.
    Move({540.0f, 1200.0f - 5000.0f});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    Move({540.0f, 1200.0f + 5000.0f});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    Up({540.0f, 1200.0f + 5000.0f});
    EXPECT_FALSE(scroll->Dragging());
}

TEST_F(ScrollRectTest, ADragIsNotATapEvenWhenItEndsOnTheButtonItStartedOn) {
    scroll->inertia = false;
    const Vec2 onTile{540.0f, kViewTop + 100.0f};
    // A finger that trembles less than the drag distance still taps.
    Down(onTile);
    Move(onTile + Vec2{0.0f, TapDispatcher::kDragDistance - 4.0f});
    Up(onTile + Vec2{0.0f, TapDispatcher::kDragDistance - 4.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(ContentTop(), kViewTop);
    // Down, away and back over the tile: the content has moved and come back, but it was a drag.
    Down(onTile);
    Move(onTile + Vec2{0.0f, -150.0f});
    Move(onTile);
    Up(onTile);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(ContentTop(), kViewTop);
}

TEST_F(ScrollRectTest, ReleasedInFlightTheContentGlidesOnSlowsDownAndStopsAtTheEnd) {
    Swipe({540.0f, 1200.0f}, {540.0f, 1000.0f}, 4);
    const float released = scroll->VerticalNormalizedPosition();
    ASSERT_GT(scroll->Velocity(), 0.0f);
    const float speed = scroll->Velocity();
    test.Frames(10);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), released);
    EXPECT_LT(scroll->Velocity(), speed);
    test.Frames(600);
    EXPECT_EQ(scroll->Velocity(), 0.0f);
    const float rest = scroll->VerticalNormalizedPosition();
    test.Frames(10);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), rest);
    // A hard flick ends at the bottom, and stays there, instead of leaving the view.
    Swipe({540.0f, 1250.0f}, {540.0f, 700.0f}, 2);
    test.Frames(600);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(scroll->Velocity(), 0.0f);
    // Without inertia the content stops where the finger left it.
    scroll->inertia = false;
    Swipe({540.0f, 700.0f}, {540.0f, 1000.0f}, 3);
    const float left = scroll->VerticalNormalizedPosition();
    test.Frames(30);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), left);
}

TEST_F(ScrollRectTest, ATweenMovesThePositionOverItsDurationAndAFingerTakesOver) {
    scroll->TweenVerticalNormalizedPosition(0.25f, 1.0f);
    test.Frames(30);
    const float halfway = scroll->VerticalNormalizedPosition();
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.25f);
    test.Frames(31);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
    EXPECT_FALSE(scroll->Tweening());

    scroll->TweenVerticalNormalizedPosition(1.0f, 1.0f);
    test.Frames(10);
    Down({540.0f, 1200.0f});
    Move({540.0f, 1100.0f});
    EXPECT_FALSE(scroll->Tweening());
    const float held = scroll->VerticalNormalizedPosition();
    test.Frames(60);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), held);
    Up({540.0f, 1100.0f});
    // Killed, a tween leaves the position where it was.
    scroll->TweenVerticalNormalizedPosition(0.0f, 1.0f);
    test.Frames(5);
    scroll->KillTween();
    const float killed = scroll->VerticalNormalizedPosition();
    test.Frames(60);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), killed);
}

TEST_F(ScrollRectTest, OnlyWhatShowsInsideTheViewIsDrawnThereAndCatchesTaps) {
    // Scrolled so that the tile stands just above the view: its centre is out of sight.
    scroll->SetVerticalNormalizedPosition(1.0f - 250.0f / 1200.0f);
    const Vec2 tileCentre = tileRect->CanvasBox().centre;
    ASSERT_LT(tileCentre.y, kViewTop);
    Down(tileCentre);
    Up(tileCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(taps.HitTest(tileCentre) == TapDispatcher::Target{});

    NullRenderer target;
    SceneRenderer renderer(test.scene, target);
    renderer.SetClipSource(RectMask::ClipOf);
    renderer.RenderNow();
    const DrawList::Item& tile = *renderer.LastList().Sorted().back();
    EXPECT_TRUE(tile.clip.active);
    EXPECT_FLOAT_EQ(tile.clip.low.y, kViewTop);
    EXPECT_FLOAT_EQ(tile.clip.high.y, kViewBottom);
    // The view's own picture is not clipped by its own mask.
    EXPECT_FALSE(renderer.LastList().Sorted().front()->clip.active);
}

}  // namespace
}  // namespace engine
