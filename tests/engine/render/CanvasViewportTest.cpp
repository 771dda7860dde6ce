/*
 * Checks how a 1080 by 1920 canvas is fitted into a target of another size and how points convert
 * between the two. The first two tests walk a shared table of target sizes: one compares the fit,
 * the other sends points there and back. The last pins pointer pixels and the canvas edges on a
 * landscape target.
 */
#include "engine/render/CanvasViewport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The scale is the smaller of width / 1080 and height / 1920. For 1920 x 1080 that is 0.5625,
// which makes the canvas 607.5 pixels wide, rounded to 608, with a left bar of (1920 - 608) / 2 =
// 656. A 0 x 0 target is fitted as if it were 1 x 1.
struct ViewportCase {
    int width;
    int height;
    float scale;
    CanvasViewport::PixelRect canvas;
};

// Portrait, half size, landscape (bars left and right), taller and wider phones, a minimised window.
const ViewportCase kCases[] = {
    {1080, 1920, 1.0f, {0, 0, 1080, 1920}},     {540, 960, 0.5f, {0, 0, 540, 960}},
    {1920, 1080, 0.5625f, {656, 0, 608, 1080}}, {1080, 2400, 1.0f, {0, 240, 1080, 1920}},
    {1440, 1920, 1.0f, {180, 0, 1080, 1920}},   {0, 0, 1.0f / 1920.0f, {0, 0, 1, 1}},
};

TEST(CanvasViewport, FitsCentresAndLetterboxes) {
    for (const ViewportCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const CanvasViewport viewport(c.width, c.height);
        EXPECT_FLOAT_EQ(viewport.Scale(), c.scale);
        EXPECT_EQ(viewport.CanvasRect(), c.canvas);
        // The origin lands on the corner of the rounded rectangle, 656 in landscape, not on the
        // 656.25 that an unrounded width would give.
        const Vec2 origin = viewport.CanvasToTarget(Vec2{0.0f, 0.0f});
        EXPECT_FLOAT_EQ(origin.x, static_cast<float>(c.canvas.x));
        EXPECT_FLOAT_EQ(origin.y, static_cast<float>(c.canvas.y));
    }
}

TEST(CanvasViewport, TargetPointsMapBackToTheCanvas) {
    for (const ViewportCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const CanvasViewport viewport(c.width, c.height);
        // The last point lies off the canvas: the conversions must not clamp.
        for (Vec2 canvasPoint :
             {Vec2{0.0f, 0.0f}, Vec2{540.0f, 960.0f}, Vec2{1080.0f, 1920.0f}, Vec2{-30.0f, 7.5f}}) {
            const Vec2 back = viewport.TargetToCanvas(viewport.CanvasToTarget(canvasPoint));
            EXPECT_NEAR(back.x, canvasPoint.x, 1e-3f);
            EXPECT_NEAR(back.y, canvasPoint.y, 1e-3f);
        }
    }
}

TEST(CanvasViewport, PointerPixelsOnLandscapeTarget) {
    const CanvasViewport viewport(1920, 1080);
    // The pixel centre counts: the first canvas pixel column starts at target x 656.
    const Vec2 first = viewport.PixelToCanvas(656, 0);
    EXPECT_NEAR(first.x, 0.5f / 0.5625f, 1e-4f);
    EXPECT_NEAR(first.y, 0.5f / 0.5625f, 1e-4f);
    const Vec2 centre = viewport.PixelToCanvas(960, 540);
    EXPECT_NEAR(centre.x, (960.5f - 656.0f) / 0.5625f, 1e-3f);
    EXPECT_NEAR(centre.y, 540.5f / 0.5625f, 1e-3f);

    // Goes by the pixel rectangle, with the left edge in and the right edge, 656 + 608 = 1264,
    // out. Target x 1263.9 converts to canvas x 1080.7 and still counts as on the canvas.
    EXPECT_TRUE(viewport.OnCanvas({656.0f, 0.0f}));
    EXPECT_TRUE(viewport.OnCanvas({1263.9f, 1079.9f}));
    EXPECT_FALSE(viewport.OnCanvas({655.9f, 540.0f}));
    EXPECT_FALSE(viewport.OnCanvas({1264.0f, 540.0f}));
    EXPECT_LT(viewport.PixelToCanvas(10, 540).x, 0.0f);
    EXPECT_GT(viewport.PixelToCanvas(1900, 540).x, CanvasViewport::kCanvasSize.x);
}

}  // namespace
}  // namespace engine
