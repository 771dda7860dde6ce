#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/render/DrawList.h"

#include "RenderFixture.h"

#include <string>

namespace engine {
namespace {

constexpr Color kSea{20, 60, 120, 255};
constexpr Color kHaze{255, 255, 255, 90};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kWeed{0, 200, 40, 160};

/// A scene's frame: full-canvas layers and a picture that stay still, a fish swimming under the weed,
/// a clipped list, a wave that moves only when `waveMoves` and a line.
void SceneFrame(DrawList& list, int frame, bool waveMoves, Color haze = kHaze) {
    const auto step = static_cast<float>(frame);
    list.AddRect(0, 0, {.centre = {540, 960}, .size = {1080, 1920}, .color = kSea});
    list.AddRect(0, 1, {.centre = {540, 480}, .size = {1080, 960}, .color = haze});
    list.AddSprite(0, 2, "art/halves.svg", {.centre = {540, 1400}, .size = {1000, 900}});
    list.AddRect(
        1, 0, {.centre = {200 + 40 * step, 1200}, .size = {160, 80}, .rotation = 10 * step, .color = kRed});
    list.AddRect(2, 0, {.centre = {400, 1200}, .size = {120, 500}, .color = kWeed});
    list.SetClip({.low = {600, 100}, .high = {1000, 400}, .active = true});
    list.AddCircle(3, 0, {.centre = {800, 380}, .radius = 120, .color = kWeed});
    list.SetClip({});
    const Vec2 wave[] = {{0, 960}, {1080, 960}, {540, waveMoves ? 900 - step : 900}};
    list.AddPolygon(3, 1, wave, {255, 255, 255, 200});
    list.AddLine(4, 0, {.from = {0, 1900}, .to = {1080, 1850}, .width = 12, .color = kHaze});
}

class BackgroundCacheTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Write("art/halves.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
              R"(<rect x="0" y="0" width="5" height="10" fill="#ffaa00" fill-opacity="0.7"/>)"
              R"(<rect x="5" y="0" width="5" height="10" fill="#0000ff"/></svg>)");
    }

    /// The pixels whose colour differs between `cached` and the same list drawn directly on a fresh
    /// target. Alpha is left out: the window shows none, and the cache is opaque where SDL's blending
    /// leaves a drawn pixel's alpha a little under 255.
    int DifferingPixels(const OffscreenTarget& cached, const DrawList& list, Color clear) const {
        OffscreenTarget direct(Dir(), cached.TargetWidth(), cached.TargetHeight());
        direct.Render(list, clear);
        int differing = 0;
        for (int y = 0; y < cached.TargetHeight(); ++y)
            for (int x = 0; x < cached.TargetWidth(); ++x) {
                const Color shown = cached.PixelAt(x, y);
                const Color expected = direct.PixelAt(x, y);
                if (shown.r != expected.r || shown.g != expected.g || shown.b != expected.b) ++differing;
            }
        return differing;
    }
};

TEST_F(BackgroundCacheTest, FramesOverTheCachedBackgroundMatchFramesDrawnDirectly) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {{"portrait", 270, 480}, {"taller, with bars above and below the canvas", 270, 540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenTarget cached(Dir(), c.width, c.height);
        DrawList list;
        for (int frame = 0; frame < 16; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            // Midway the haze thickens, then the clear changes: both redraw the cache.
            const Color haze = frame < 8 ? kHaze : Color{255, 255, 255, 120};
            const Color clear = frame < 12 ? Color::Black() : Color{5, 5, 5, 255};
            list.Clear();
            SceneFrame(list, frame, frame % 2 == 0, haze);
            cached.Render(list, clear);
            EXPECT_EQ(DifferingPixels(cached, list, clear), 0);
        }
        const SdlRenderer::CacheStats stats = cached.Drawing()->Stats();
        EXPECT_GE(stats.backgroundBuilds, 3U) << "drawn at first, after the haze and after the clear changed";
        EXPECT_GE(stats.backgroundCopies, 6U);
    }
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(BackgroundCacheTest, AListThatMovesEveryFrameIsDrawnDirectly) {
    OffscreenTarget target(Dir(), 270, 480);
    DrawList list;
    for (int frame = 0; frame < 12; ++frame) {
        list.Clear();
        // As during a run: the camera moves every layer.
        list.SetClip({.low = {0, static_cast<float>(frame)}, .high = {1080, 1920}, .active = true});
        SceneFrame(list, frame, true);
        target.Render(list, Color::Black());
    }
    EXPECT_EQ(target.Drawing()->Stats().backgroundBuilds, 0U);
    EXPECT_EQ(DifferingPixels(target, list, Color::Black()), 0);
}

}  // namespace
}  // namespace engine
