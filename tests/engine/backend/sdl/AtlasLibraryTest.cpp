#include "engine/backend/sdl/AtlasLibrary.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/render/DrawList.h"

#include "RenderFixture.h"
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>

namespace engine {
namespace {

constexpr Color kClear{10, 20, 30, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kMagenta{255, 0, 255, 255};

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// An atlas at scale 1 of three pages: an opaque one holding a green square, one holding a picture
// whose left half is green and right half blue, and one holding its mirrored copy; with magenta all
// around them so that a rectangle read from the wrong place shows.
class AtlasLibraryTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        WritePage("t-100-0.png", 14, 14, {{0, 0, 14, 14, kMagenta}, {2, 2, 10, 10, kGreen}});
        WritePage("t-100-1.png", 24, 14,
                  {{0, 0, 24, 14, kMagenta}, {2, 2, 10, 10, kGreen}, {12, 2, 10, 10, kBlue}});
        WritePage("t-100-2.png", 24, 14,
                  {{0, 0, 24, 14, kMagenta}, {2, 2, 10, 10, kBlue}, {12, 2, 10, 10, kGreen}});
        Write("atlas/index.json", R"({"atlases": [{"name": "t", "scale": 1.0, "pages": [
            {"file": "t-100-0.png", "width": 14, "height": 14, "opaque": true},
            {"file": "t-100-1.png", "width": 24, "height": 14},
            {"file": "t-100-2.png", "width": 24, "height": 14}],
          "images": {"art/green.svg": {"page": 0, "rect": [2, 2, 10, 10], "opaque": true},
                     "art/halves.svg": {"page": 1, "rect": [2, 2, 20, 10]}},
          "mirrored": {"art/halves.svg": {"page": 2, "rect": [2, 2, 20, 10]}}}]})");
        // The same picture as an SVG, for what is drawn without the atlas.
        Write("art/halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                                R"(<rect width="10" height="10" fill="#00ff00"/>)"
                                R"(<rect x="10" width="10" height="10" fill="#0000ff"/></svg>)");
        AtlasLibrary::Open(Dir() + "/atlas");
    }
    void TearDown() override {
        AtlasLibrary::Close();
        RenderFixture::TearDown();
    }

    struct Fill {
        int x, y, w, h;
        Color color;
    };
    void WritePage(const std::string& file, int width, int height, std::initializer_list<Fill> fills) const {
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        for (const Fill& fill : fills) {
            const SDL_Rect rect{fill.x, fill.y, fill.w, fill.h};
            SDL_FillRect(page, &rect,
                         SDL_MapRGBA(page->format, fill.color.r, fill.color.g, fill.color.b, 255));
        }
        std::filesystem::create_directories(Dir() + "/atlas");
        IMG_SavePNG(page, (Dir() + "/atlas/" + file).c_str());
        SDL_FreeSurface(page);
    }
};

TEST_F(AtlasLibraryTest, PicturesAreDrawnFromTheirPartOfTheirPage) {
    OffscreenTarget target(Dir());
    DrawList list;
    list.AddSprite(0, 0, "art/green.svg", {.centre = {105, 105}, .size = {10, 10}});  // its own size
    list.AddSprite(0, 1, "art/green.svg", {.centre = {500, 500}, .size = {300, 300}});
    list.AddSprite(0, 2, "art/halves.svg", {.centre = {500, 1000}, .size = {400, 200}});
    target.Render(list, kClear);
    // At its own size exactly its ten pixels, none of the page around it.
    for (int x = 98; x < 112; ++x) {
        const bool inside = x >= 100 && x < 110;
        EXPECT_TRUE(Near(target.PixelAt(x, 105), inside ? kGreen : kClear)) << x;
        EXPECT_TRUE(Near(target.PixelAt(105, x), inside ? kGreen : kClear)) << x;
    }
    for (const auto& [x, y, colour] : {std::tuple{352, 352, kGreen},
                                       {647, 647, kGreen},
                                       {302, 1000, kGreen},
                                       {498, 1000, kGreen},
                                       {502, 1000, kBlue},
                                       {697, 1098, kBlue}})
        EXPECT_TRUE(Near(target.PixelAt(x, y), colour)) << x << ", " << y;
    const SdlRenderer::CacheStats stats = target.Drawing()->Stats();
    EXPECT_EQ(stats.imageLoads, 0U);  // nothing rasterised
    EXPECT_EQ(stats.atlasPages, 2U);
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(AtlasLibraryTest, MirroredCopiesComeFromTheAtlasAndMissingPicturesAreRasterised) {
    Write("art/other.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                           R"(<rect width="10" height="10" fill="#0000ff"/></svg>)");
    OffscreenTarget target(Dir());
    DrawList list;
    list.AddSprite(0, 0, "art/halves.svg", {.centre = {500, 300}, .size = {400, 200}, .flipX = true});
    list.AddSprite(0, 1, "art/other.svg", {.centre = {500, 800}, .size = {400, 200}});
    list.AddSprite(0, 2, "art/other.svg", {.centre = {500, 1300}, .size = {400, 200}, .flipX = true});
    for (int frame = 0; frame < 3; ++frame) target.Render(list, kClear);
    for (const auto& [x, y, colour] : {std::tuple{350, 300, kBlue},
                                       {650, 300, kGreen},
                                       {350, 800, kBlue},
                                       {650, 800, kClear},
                                       {350, 1300, kClear},
                                       {650, 1300, kBlue}})
        EXPECT_TRUE(Near(target.PixelAt(x, y), colour)) << x << ", " << y;
    // Only the picture the atlas lacks is rasterised, both ways; said once, for the picture itself.
    EXPECT_EQ(target.Drawing()->Stats().imageLoads, 2U);
    EXPECT_EQ(ProblemsMentioning("art/other.svg is in no atlas"), 1U);
    EXPECT_EQ(m_problems.size(), 1U);
}

TEST_F(AtlasLibraryTest, APageUnlikeItsIndexIsRefusedAndItsPicturesRasterised) {
    WritePage("t-100-1.png", 30, 14, {{0, 0, 30, 14, kMagenta}});
    OffscreenTarget target(Dir());
    DrawList list;
    list.AddSprite(0, 0, "art/halves.svg", {.centre = {500, 300}, .size = {400, 200}});
    for (int frame = 0; frame < 3; ++frame) target.Render(list, kClear);
    EXPECT_TRUE(Near(target.PixelAt(350, 300), kGreen));
    EXPECT_TRUE(Near(target.PixelAt(650, 300), kBlue));
    EXPECT_EQ(ProblemsMentioning("t-100-1.png is 30 x 14 pixels, its index says 24 x 14"), 1U);
    EXPECT_EQ(m_problems.size(), 1U);
}

TEST_F(AtlasLibraryTest, TheIndexIsReadWhenFirstAskedForNotWhenOpened) {
    // A run that draws nothing never asks, and so reads no file.
    AtlasLibrary::Open(Dir() + "/none");
    EXPECT_TRUE(m_problems.empty());
    EXPECT_EQ(AtlasLibrary::Index(), nullptr);
    EXPECT_EQ(AtlasLibrary::Index(), nullptr);
    EXPECT_EQ(ProblemsMentioning("none/index.json"), 1U);
    EXPECT_EQ(m_problems.size(), 1U);
}

TEST_F(AtlasLibraryTest, ABackgroundLoadUploadsThePagesBeforeTheirFirstDraw) {
    OffscreenTarget target(Dir());
    // Two pictures on two pages, a mirrored copy on a third, one picture in no atlas: three page jobs
    // and one rasterising job.
    std::vector<LoadJob> jobs =
        AtlasLibrary::Jobs(Dir(), {"art/green.svg", "art/halves.svg", "art/other.svg"});
    EXPECT_EQ(jobs.size(), 4U);
    for (LoadJob& job : jobs) {
        job.work();
        job.deliver();
    }
    EXPECT_EQ(target.Drawing()->Stats().atlasPages, 3U);
}

TEST_F(AtlasLibraryTest, ALargePageIsUploadedInBandsAndDrawnWhole) {
    // 1024 x 512 pixels are two bands: green rows above, blue rows below the band's edge.
    const int bandRows = static_cast<int>(AtlasLibrary::kBandBytes / (1024 * 4));
    WritePage("t-100-1.png", 1024, 512,
              {{0, 0, 1024, bandRows, kGreen}, {0, bandRows, 1024, 512 - bandRows, kBlue}});
    Write("atlas/index.json", R"({"atlases": [{"name": "t", "scale": 1.0,
        "pages": [{"file": "t-100-1.png", "width": 1024, "height": 512}],
        "images": {"art/large.svg": {"page": 0, "rect": [0, 0, 1024, 512]}}}]})");
    AtlasLibrary::Open(Dir() + "/atlas");
    OffscreenTarget target(Dir());
    std::vector<LoadJob> jobs = AtlasLibrary::Jobs(Dir(), {"art/large.svg"});
    ASSERT_EQ(jobs.size(), 2U);
    jobs[0].work();
    jobs[0].deliver();
    DrawList list;
    list.AddSprite(0, 0, "art/large.svg", {.centre = {512, 256}, .size = {1024, 512}});
    // Half uploaded, the page is not drawn from yet (the picture has no file to rasterise either).
    target.Render(list, kClear);
    EXPECT_TRUE(Near(target.PixelAt(512, 10), kMagenta));
    jobs[1].deliver();
    target.Render(list, kClear);
    EXPECT_TRUE(Near(target.PixelAt(512, bandRows - 1), kGreen));
    EXPECT_TRUE(Near(target.PixelAt(512, bandRows), kBlue));
    EXPECT_TRUE(Near(target.PixelAt(512, 511), kBlue));
    EXPECT_EQ(target.Drawing()->Stats().atlasPages, 1U);
}

}  // namespace
}  // namespace engine
