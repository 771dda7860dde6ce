#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/render/DrawList.h"

#include "RenderFixture.h"
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    /// The pixels whose colour differs between what `shown` reads and the same list drawn directly on
    /// a fresh target. Alpha is left out: the window shows none, and the cache is opaque where SDL's
    /// blending leaves a drawn pixel's alpha a little under 255.
    int DifferingPixels(const std::function<Color(int, int)>& shown, int width, int height,
                        const DrawList& list, Color clear) const {
        OffscreenTarget direct(Dir(), width, height);
        direct.Render(list, clear);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Color pixel = shown(x, y);
                const Color expected = direct.PixelAt(x, y);
                if (pixel.r != expected.r || pixel.g != expected.g || pixel.b != expected.b) ++differing;
            }
        return differing;
    }
    int DifferingPixels(const OffscreenTarget& cached, const DrawList& list, Color clear) const {
        return DifferingPixels([&](int x, int y) { return cached.PixelAt(x, y); }, cached.TargetWidth(),
                               cached.TargetHeight(), list, clear);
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

/// A window of SDL's dummy video driver drawn by SDL's software renderer into the window's own surface,
/// showing only what changed, as the game's window does where OpenGL would run on the CPU.
class ChangesOnlyWindow {
public:
    ChangesOnlyWindow(const std::string& dataRoot, int width, int height) : m_width(width), m_height(height) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        m_window = SDL_CreateWindow("changes", 0, 0, width, height, 0);
        if (m_window != nullptr) m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (m_sdl == nullptr) return;
        m_drawing = std::make_unique<SdlRenderer>(m_sdl, dataRoot);
        m_drawing->ShowChangesOnly(m_window, SdlRenderer::KeptPixels::WindowSurface);
    }
    ~ChangesOnlyWindow() {
        m_drawing.reset();
        if (m_sdl != nullptr) SDL_DestroyRenderer(m_sdl);
        if (m_window != nullptr) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    ChangesOnlyWindow(const ChangesOnlyWindow&) = delete;
    ChangesOnlyWindow& operator=(const ChangesOnlyWindow&) = delete;

    bool Valid() const { return m_drawing != nullptr; }
    SdlRenderer& Drawing() { return *m_drawing; }
    /// Draws and shows a frame, then reads the window's surface back.
    void Show(const DrawList& list, Color clear) {
        m_drawing->Render(list, clear);
        m_drawing->Present();
        m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
        SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_RGB888, m_pixels.data(), m_width * 4);
    }
    Color PixelAt(int x, int y) const {
        const Uint32 pixel = m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                                      static_cast<std::size_t>(x)];
        return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel), 255};
    }

private:
    int m_width;
    int m_height;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<SdlRenderer> m_drawing;
    std::vector<Uint32> m_pixels;
};

TEST_F(BackgroundCacheTest, AWindowShowingOnlyChangesEndsEveryFrameAsIfDrawnWhole) {
    constexpr int kWidth = 270;
    constexpr int kHeight = 540;  // with bars above and below the canvas
    ChangesOnlyWindow window(Dir(), kWidth, kHeight);
    ASSERT_TRUE(window.Valid()) << SDL_GetError();
    DrawList list;
    for (int frame = 0; frame < 24; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        list.Clear();
        // A bubble comes and goes, moving every item drawn after it to another place in the order.
        if (frame % 5 == 3) list.AddCircle(1, -1, {.centre = {100, 300}, .radius = 30, .color = kWeed});
        SceneFrame(list, frame, frame % 2 == 0, frame < 12 ? kHaze : Color{255, 255, 255, 120});
        // The screen lost the window's pixels now and then.
        if (frame == 17) window.Drawing().RedrawAll();
        window.Show(list, Color::Black());
        EXPECT_EQ(DifferingPixels([&](int x, int y) { return window.PixelAt(x, y); }, kWidth, kHeight, list,
                                  Color::Black()),
                  0);
    }
    EXPECT_GE(window.Drawing().Stats().partFrames, 12U);
    EXPECT_TRUE(m_problems.empty());
}

}  // namespace
}  // namespace engine
