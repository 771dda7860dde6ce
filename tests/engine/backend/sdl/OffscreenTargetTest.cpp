/*
 * Renders draw lists without a window and reads single pixels back to check shapes, text, sprites
 * and screenshots. A test fills a DrawList in canvas units, passes it to Render with a clear
 * colour and compares pixels of the target. The canvas is 1080 by 1920, and on a target of the
 * default size its units are also pixels; smaller or landscape targets scale it, so their expected
 * positions have to be converted. Cache behaviour is read from the drawing statistics and failures
 * from the fixture's captured log.
 */
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/render/DrawList.h"

#include "RenderFixture.h"
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// Neither black nor a pure colour, so an untouched canvas can be told from the letterbox bars and
// from the shapes.
constexpr Color kClear{10, 20, 30, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kYellow{255, 255, 0, 255};
constexpr Color kCyan{0, 255, 255, 255};
constexpr Color kMagenta{255, 0, 255, 255};

::testing::AssertionResult ColourNear(Color actual, Color expected, int tolerance = 2) {
    // Taking the channels as int lets the difference go negative instead of wrapping.
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    // Alpha is left out of the comparison; only the visible colour counts.
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b} << "), expected ("
           << int{expected.r} << ", " << int{expected.g} << ", " << int{expected.b} << ")";
}

struct PixelCase {
    const char* what;
    int x;
    int y;
    Color expected;
};

// Positions are pixels of the target, not canvas units. The expectations don't abort, so one run
// reports each wrong pixel with its label.
void ExpectPixels(const OffscreenTarget& target, std::initializer_list<PixelCase> cases) {
    for (const PixelCase& c : cases)
        EXPECT_TRUE(ColourNear(target.PixelAt(c.x, c.y), c.expected))
            << c.what << " at " << c.x << ", " << c.y;
}

/// The smallest rectangle holding every pixel brighter than half in any channel, and the brightest pixel.
struct Bounds {
    // The starting values are inverted so that the first lit pixel sets all four edges; if none is
    // found, maxX stays -1 and Empty() holds. The maximum edges are inclusive.
    int minX = 1 << 30;
    int minY = 1 << 30;
    int maxX = -1;
    int maxY = -1;
    Color brightest = Color::Black();
    bool Empty() const { return maxX < 0; }
};
// Scans the whole target, so it suits only content drawn over a dark background; a bright one
// would count as lit everywhere.
Bounds LitBounds(const OffscreenTarget& target) {
    Bounds bounds;
    const auto sum = [](Color c) { return c.r + c.g + c.b; };
    for (int y = 0; y < target.TargetHeight(); ++y)
        for (int x = 0; x < target.TargetWidth(); ++x) {
            const Color c = target.PixelAt(x, y);
            // Skips the background and the faint outer pixels of smoothed edges, which would widen
            // the box.
            if (std::max({c.r, c.g, c.b}) < 128) continue;
            bounds.minX = std::min(bounds.minX, x);
            bounds.minY = std::min(bounds.minY, y);
            bounds.maxX = std::max(bounds.maxX, x);
            bounds.maxY = std::max(bounds.maxY, y);
            if (sum(c) > sum(bounds.brightest)) bounds.brightest = c;
        }
    return bounds;
}

class OffscreenTargetTest : public testing_support::RenderFixture {};

TEST_F(OffscreenTargetTest, ShapesLandOnTheirPixels) {
    OffscreenTarget target(Dir());
    ASSERT_TRUE(target.Valid());
    DrawList list;
    // Covers x 100 to 300 and y 150 to 250, so the samples at 105 and 95 lie on either side of the
    // left edge and 260 lies just below.
    list.AddRect(0, 0, {.centre = {200, 200}, .size = {200, 100}, .color = kRed});
    // 45 degrees turns the long side from top-left to bottom-right (clockwise on screen).
    list.AddRect(0, 0, {.centre = {600, 300}, .size = {300, 40}, .rotation = 45.0f, .color = kGreen});
    list.AddLine(0, 0, {.from = {100, 800}, .to = {900, 800}, .width = 20.0f, .color = kBlue});
    list.AddCircle(0, 0, {.centre = {540, 1200}, .radius = 100.0f, .color = kYellow});
    const Vec2 triangle[] = {{100, 1500}, {300, 1500}, {200, 1400}};
    list.AddPolygon(0, 0, triangle, kCyan);
    list.AddRect(0, 0, {.centre = {900, 1700}, .size = {100, 100}, .color = {255, 255, 255, 128}});
    // Layers beat submission: the red square submitted first still covers the green one.
    list.AddRect(1, 0, {.centre = {900, 400}, .size = {50, 50}, .color = kRed});
    list.AddRect(0, 5, {.centre = {900, 400}, .size = {50, 50}, .color = kGreen});
    target.Render(list, kClear);

    // The samples sit close to the edges. On the rotated bar, 85 right and 85 down is 120 along
    // its axis, within the half length of 150; the mirrored point is 120 across it, beyond the
    // half width of 20. On the circle, an offset of 60, 60 is 85 from the centre and 75, 75 is
    // 106. Half white over the clear red gives 10 + 245 * 128 / 255 = 133.
    ExpectPixels(target, {
                             {"rect", 200, 200, kRed},
                             {"rect left edge", 105, 200, kRed},
                             {"left of rect", 95, 200, kClear},
                             {"below rect", 200, 260, kClear},
                             {"rotated rect, down-right arm", 685, 385, kGreen},
                             {"rotated rect, not down-left", 515, 385, kClear},
                             {"rotated rect, not unrotated", 720, 300, kClear},
                             {"line middle", 500, 800, kBlue},
                             {"line within half width", 500, 808, kBlue},
                             {"beside line", 500, 815, kClear},
                             {"before line start", 90, 800, kClear},
                             {"circle centre", 540, 1200, kYellow},
                             {"circle near rim", 635, 1200, kYellow},
                             {"circle diagonal inside", 600, 1260, kYellow},
                             {"circle diagonal outside", 615, 1275, kClear},
                             {"triangle", 200, 1480, kCyan},
                             {"outside triangle slope", 130, 1420, kClear},
                             {"half white over clear", 900, 1700, {133, 138, 143, 255}},
                             {"higher layer on top", 900, 400, kRed},
                         });
    // Headless drawing must not have started SDL's video subsystem.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0U);
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(OffscreenTargetTest, AnUprightRectangleCoversThePixelsOfTheSameQuadAsAPolygon) {
    // Upright opaque rectangles are filled rather than rasterised; both ways must cover the same pixels,
    // at fractional places, past the target's edges, with either corner first and with no width.
    struct Case {
        const char* what;
        Vec2 centre;
        Vec2 size;
    };
    // The targets are a quarter of the canvas size, so even whole canvas units can fall between
    // pixels, and the width of 0.6 is only 0.15 of a pixel. The 3840 wide case reaches from -1380
    // to 2460 and has to be clipped on both sides.
    const Case cases[] = {
        {"whole pixels", {540, 960}, {200, 100}},
        {"fractional edges", {300.37f, 411.8f}, {157.3f, 99.61f}},
        {"thinner than a pixel", {700.2f, 500.9f}, {0.6f, 300.25f}},
        {"past the left and top edges", {10.3f, 20.7f}, {400.5f, 300.1f}},
        {"far wider than the target", {540, 1500}, {3840, 1154}},
        {"a negative size", {800.5f, 1200.5f}, {-120.25f, -80.75f}},
        {"no width", {400, 400}, {0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenTarget filled(Dir(), 270, 480);
        OffscreenTarget rasterised(Dir(), 270, 480);
        DrawList rect;
        rect.AddRect(0, 0, {.centre = c.centre, .size = c.size, .color = kRed});
        DrawList polygon;
        const Vec2 half = c.size * 0.5f;
        // The corners run round the outline, top-left, top-right, bottom-right, bottom-left;
        // another order would make the polygon cross itself. With the negative size the walk
        // starts at the bottom-right instead.
        const Vec2 corners[] = {c.centre - half, c.centre + Vec2{half.x, -half.y}, c.centre + half,
                                c.centre + Vec2{-half.x, half.y}};
        polygon.AddPolygon(0, 0, corners, kRed);
        filled.Render(rect, kClear);
        rasterised.Render(polygon, kClear);
        // Counting gives one number per case instead of a failure for each of up to 129600 pixels.
        // The comparison is exact, without the tolerance used elsewhere.
        int differing = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 270; ++x)
                if (!(filled.PixelAt(x, y) == rasterised.PixelAt(x, y))) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(OffscreenTargetTest, LandscapeTargetIsLetterboxed) {
    // The canvas is scaled by 1080 / 1920 = 0.5625 to about 607 pixels wide, leaving a bar of
    // about 656 on each side.
    OffscreenTarget target(Dir(), 1920, 1080);
    DrawList list;
    list.AddRect(0, 0, {.centre = {50, 50}, .size = {100, 100}, .color = kRed});
    // Spans canvas x -200 to 200, so unclipped it would begin near target x 544. The sample at 650
    // therefore has to be black bar, while 662 is just inside the canvas and green.
    list.AddRect(0, 0, {.centre = {0, 960}, .size = {400, 100}, .color = kGreen});  // overhangs the left edge
    target.Render(list, kBlue);

    const CanvasViewport viewport = target.Viewport();
    const Vec2 corner = viewport.CanvasToTarget(Vec2{50, 50});
    ExpectPixels(target,
                 {
                     {"left bar", 10, 540, Color::Black()},
                     {"right bar", 1910, 540, Color::Black()},
                     {"bar beside the overhang", 650, 540, Color::Black()},
                     {"canvas", 960, 300, kBlue},
                     {"overhang on canvas", 662, 540, kGreen},
                     {"canvas corner square", static_cast<int>(corner.x), static_cast<int>(corner.y), kRed},
                 });
    // A pointer on that square maps back to it on the canvas.
    const Vec2 back = viewport.PixelToCanvas(static_cast<int>(corner.x), static_cast<int>(corner.y));
    // One target pixel is about 1.8 canvas units, so cutting the corner to whole pixels can shift
    // the result by nearly that much.
    EXPECT_NEAR(back.x, 50.0f, 2.0f);
    EXPECT_NEAR(back.y, 50.0f, 2.0f);
}

TEST_F(OffscreenTargetTest, TextIsPlacedByItsAlignment) {
    OffscreenTarget target(Dir());
    // The box covers x 100 to 980 and y 400 to 700, with its middle at 540, 550; the alignment
    // checks below are measured against these edges.
    const Vec2 origin{100, 400};
    const Vec2 box{880, 300};
    struct Case {
        DrawList::AlignH h;
        DrawList::AlignV v;
    };
    // Three pairs are enough to use each horizontal and each vertical alignment once.
    const Case cases[] = {
        {DrawList::AlignH::Left, DrawList::AlignV::Top},
        {DrawList::AlignH::Centre, DrawList::AlignV::Middle},
        {DrawList::AlignH::Right, DrawList::AlignV::Bottom},
    };
    // Cyrillic and accents must come out as glyphs of roughly the measured size.
    const std::string text = "Привет, café Ёж";
    const Vec2 measured = target.TextSize(text, 60.0f, false);
    // Stops here if the measured width is implausibly small, because the later checks compare the
    // drawn text with it.
    ASSERT_GT(measured.x, 300.0f);
    DrawList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.h) << "/" << int(c.v));
        list.Clear();
        list.AddText(0, 0, text,
                     {.boxOrigin = origin,
                      .boxSize = box,
                      .fontSize = 60.0f,
                      .color = kYellow,
                      .alignH = c.h,
                      .alignV = c.v});
        // A black background keeps everything but the glyphs below the threshold of LitBounds.
        target.Render(list, Color::Black());
        const Bounds lit = LitBounds(target);
        ASSERT_FALSE(lit.Empty());
        // Smoothed edges are darker than the text colour, so the brightest pixel is taken to stand
        // for the inside of a stroke.
        EXPECT_TRUE(ColourNear(lit.brightest, kYellow, 8));
        EXPECT_NEAR(lit.maxX - lit.minX, measured.x, 12.0f);  // bearings and faint edges differ
        // Only an upper limit, since the glyphs need not fill the height of their line. The top
        // and bottom checks allow more slack than the left and right ones for the same reason.
        EXPECT_LE(lit.maxY - lit.minY, measured.y);
        EXPECT_GE(lit.minX, origin.x);
        EXPECT_LE(lit.maxX, origin.x + box.x);
        EXPECT_GE(lit.minY, origin.y);
        EXPECT_LE(lit.maxY, origin.y + box.y);
        const float midX = static_cast<float>(lit.minX + lit.maxX) / 2.0f;
        const float midY = static_cast<float>(lit.minY + lit.maxY) / 2.0f;
        switch (c.h) {
            case DrawList::AlignH::Left:
                EXPECT_LE(lit.minX, origin.x + 8);
                break;
            case DrawList::AlignH::Centre:
                EXPECT_NEAR(midX, origin.x + box.x / 2, 6.0f);
                break;
            case DrawList::AlignH::Right:
                EXPECT_GE(lit.maxX, origin.x + box.x - 8);
                break;
        }
        switch (c.v) {
            case DrawList::AlignV::Top:
                EXPECT_LE(lit.minY, origin.y + 20);
                break;
            case DrawList::AlignV::Middle:
                EXPECT_NEAR(midY, origin.y + box.y / 2, 10.0f);
                break;
            case DrawList::AlignV::Bottom:
                EXPECT_GE(lit.maxY, origin.y + box.y - 25);
                break;
        }
    }
}

TEST_F(OffscreenTargetTest, WrappedTextStaysInsideTheBoxWidth) {
    OffscreenTarget target(Dir());
    DrawList list;
    const std::string text = "Поймай самую большую рыбу озера и получи награду";
    // The box spans x 200 to 600, far too narrow for this sentence at size 48 on one line, so
    // staying within it requires breaks.
    list.AddText(0, 0, text,
                 {.boxOrigin = {200, 200},
                  .boxSize = {400, 800},
                  .fontSize = 48.0f,
                  .color = Color::White(),
                  .wrap = true,
                  .bold = true});
    target.Render(list, Color::Black());
    const Bounds lit = LitBounds(target);
    ASSERT_FALSE(lit.Empty());
    EXPECT_GE(lit.minX, 200);
    EXPECT_LE(lit.maxX, 600);
    // A single line of size 48 can't reach 144 pixels, so this fails if the text was cut off at
    // the box instead of wrapped.
    EXPECT_GT(lit.maxY - lit.minY, 3 * 48);  // several lines
}

TEST_F(OffscreenTargetTest, StaticTextIsRenderedOnceAndDroppedWhenUnused) {
    OffscreenTarget target(Dir());
    DrawList hud;
    // Alpha falls from 255 to 95 in steps of 40, yet five frames may cost only one text render, so
    // a cached text must not depend on its colour.
    for (int frame = 0; frame < 5; ++frame) {
        // A fade changes only the colour, which is applied when drawing.
        const Color fading{255, 255, 255, static_cast<std::uint8_t>(255 - frame * 40)};
        hud.Clear();
        hud.AddText(0, 0, "Score 120", {.boxSize = {500, 100}, .fontSize = 40.0f, .color = fading});
        target.Render(hud, Color::Black());
    }
    EXPECT_EQ(target.Drawing()->Stats().textRenders, 1U);
    EXPECT_EQ(target.Drawing()->Stats().texts, 1U);

    const DrawList empty;
    // The inclusive bound gives one frame more than kEvictAfterFrames, enough for the text to pass
    // the limit.
    for (std::uint64_t frame = 0; frame <= TextCache::kEvictAfterFrames; ++frame)
        target.Render(empty, kClear);
    EXPECT_EQ(target.Drawing()->Stats().texts, 0U);
}

TEST_F(OffscreenTargetTest, MissingImageDrawsPlaceholderAndWarnsOnce) {
    OffscreenTarget target(Dir());
    DrawList list;
    list.AddSprite(0, 0, "art/none.png", {.centre = {300, 300}, .size = {100, 100}});
    list.AddSprite(0, 1, "art/none.png", {.centre = {700, 300}, .size = {100, 100}, .rotation = 30.0f});
    // Two sprites over three frames make six requests for the missing file, but it may be reported
    // only once.
    for (int frame = 0; frame < 3; ++frame) target.Render(list, kClear);
    ExpectPixels(target, {{"placeholder", 300, 300, kMagenta}, {"rotated placeholder", 700, 300, kMagenta}});
    EXPECT_EQ(ProblemsMentioning("art/none.png"), 1U);
}

TEST_F(OffscreenTargetTest, SvgIsRasterisedFlippedAndFilled) {
    Write("art/halves.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
          R"(<rect x="0" y="0" width="5" height="10" fill="#00ff00"/>)"
          R"(<rect x="5" y="0" width="5" height="10" fill="#0000ff"/></svg>)");
    OffscreenTarget target(Dir());
    DrawList list;
    list.AddSprite(0, 0, "art/halves.svg", {.centre = {300, 300}, .size = {400, 400}});
    list.AddSprite(0, 0, "art/halves.svg", {.centre = {300, 800}, .size = {400, 400}, .flipX = true});
    // A fill of 0.25 shows canvas x 100 to 200 of the 400 wide sprite. The image is cut, not
    // squeezed: x 150 is still green and 250 shows the clear colour. It shares the raster of the
    // first sprite, as size and direction are the same.
    list.AddSprite(0, 0, "art/halves.svg", {.centre = {300, 1300}, .size = {400, 400}, .fill = 0.25f});
    // At alpha 128 the green half mixes with the clear colour: 10 * 127 / 255 = 5 for red and 20 +
    // 235 * 128 / 255 = 138 for green.
    list.AddSprite(0, 0, "art/halves.svg",
                   {.centre = {800, 300}, .size = {200, 200}, .tint = {255, 255, 255, 128}});
    for (int frame = 0; frame < 3; ++frame) target.Render(list, kClear);
    ExpectPixels(target, {
                             {"left half", 200, 300, kGreen},
                             {"right half", 400, 300, kBlue},
                             {"flipped left", 200, 800, kBlue},
                             {"flipped right", 400, 800, kGreen},
                             {"filled part", 150, 1300, kGreen},
                             {"beyond fill", 250, 1300, kClear},
                             {"half tint", 750, 300, {5, 138, 15, 255}},
                         });
    // Two sizes and a mirrored copy: three rasters, which later frames reuse.
    EXPECT_EQ(target.Drawing()->Stats().imageLoads, 3U);
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(OffscreenTargetTest, ScreenshotIsAReadablePng) {
    OffscreenTarget target(Dir(), 540, 960);
    DrawList list;
    // The target is half the canvas size, so the square is 100 pixels wide around pixel 270, 480,
    // which is where the file is sampled below.
    list.AddRect(0, 0, {.centre = {540, 960}, .size = {200, 200}, .color = kRed});
    target.Render(list, kClear);
    const std::string path = Dir() + "/shot.png";
    ASSERT_TRUE(target.SaveScreenshot(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader may return another pixel layout; RGBA32 fixes the byte order in memory as red,
    // green, blue, alpha, which the indexing below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    // Rows are stepped by the pitch, because a surface may pad them beyond width * 4.
    const auto* pixel = static_cast<const std::uint8_t*>(rgba->pixels) + 480 * rgba->pitch + 270 * 4;
    EXPECT_TRUE(ColourNear({pixel[0], pixel[1], pixel[2], pixel[3]}, kRed));
    SDL_FreeSurface(rgba);

    // The same file drawn as a sprite comes back through the PNG loader.
    OffscreenTarget second(Dir(), 540, 960);
    list.Clear();
    // The picture covers the whole canvas, so on this target it is drawn pixel for pixel.
    list.AddSprite(0, 0, path, {.centre = {540, 960}, .size = {1080, 1920}});
    second.Render(list, Color::Black());
    // The second target is cleared to black, so finding kClear in the corner proves that the pixel
    // came from the picture.
    ExpectPixels(second, {{"centre", 270, 480, kRed}, {"outside", 20, 20, kClear}});

    // The folder doesn't exist, so saving has to return false and leave a warning that names the
    // path.
    EXPECT_FALSE(target.SaveScreenshot(Dir() + "/no/such/folder/shot.png"));
    EXPECT_EQ(ProblemsMentioning("no/such/folder"), 1U);
}

}  // namespace
}  // namespace engine
