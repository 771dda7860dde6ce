/*
 * Exercises the image cache with a software renderer that draws into a small memory surface and
 * with files written to the fixture's temporary folder. Get receives the frame number from the
 * test, so ageing and eviction can be checked by naming a far later frame instead of drawing
 * thousands. Failed files are judged by the warnings the fixture collected. The last test runs a
 * load on the background loader's worker and stops it midway.
 */
#include "engine/backend/sdl/ImageCache.h"
#include "engine/io/BackgroundLoader.h"

#include "RenderFixture.h"
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(ImageCacheBucket, IsAlwaysLargerByAtMostAnEighth) {
    struct Case {
        float drawn;
        int bucket;
    };
    // A size that equals a bucket moves to the next one, so 8 gives 16 and 128 gives 144. Steps
    // grow with the size: 120 to 128 is 8, 128 to 144 is 16. Zero and negative sizes get the
    // smallest bucket, and huge ones stop at 4096.
    const Case cases[] = {{0.0f, 8},     {-5.0f, 8},      {1.5f, 8},     {7.0f, 8},
                          {8.0f, 16},    {127.0f, 128},   {120.0f, 128}, {128.0f, 144},
                          {400.0f, 416}, {1080.0f, 1152}, {1e9f, 4096}};
    for (const Case& c : cases) EXPECT_EQ(ImageCache::SvgBucket(c.drawn), c.bucket) << c.drawn;
    // The sweep ends below 4000 because the cap at 4096 would break the strictly-larger rule
    // further up. The constant 9 in the upper bound serves small sizes: 8 gives 16, within 8 *
    // 1.125 + 9 = 18.
    for (float drawn = 8.0f; drawn < 4000.0f; drawn *= 1.07f) {
        const int bucket = ImageCache::SvgBucket(drawn);
        EXPECT_GT(static_cast<float>(bucket), drawn + 0.5f);  // even once the drawn size is rounded
        EXPECT_LE(static_cast<float>(bucket), drawn * 1.125f + 9.0f) << drawn;
    }
}

class ImageCacheTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the surface, so it goes first. A cache is a local of the test
        // body and is already gone by then.
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
        RenderFixture::TearDown();
    }
    static int Width(SDL_Texture* texture) {
        int width = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, nullptr);
        return width;
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

TEST_F(ImageCacheTest, SvgIsRasterisedAtTheDrawnSizeAndKeptPerBucket) {
    // Drawn 2:1 like the art itself, so the longer side decides.
    Write("wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                      R"(<rect width="20" height="10" fill="red"/></svg>)");
    ImageCache cache(m_renderer, Dir());
    SDL_Texture* large = cache.Get("wide.svg", 400.0f, false, 1).texture;
    ASSERT_NE(large, nullptr);
    // The art is twice as wide as high, so its width carries the bucket: 416 for a drawn size of
    // 400. A size of 405 falls in the same bucket and must return the same texture.
    EXPECT_EQ(Width(large), ImageCache::SvgBucket(400.0f));
    EXPECT_EQ(cache.Get("wide.svg", 405.0f, false, 2).texture, large);  // same bucket
    SDL_Texture* small = cache.Get("wide.svg", 40.0f, false, 3).texture;
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(Width(small), ImageCache::SvgBucket(40.0f));
    EXPECT_EQ(cache.LoadCount(), 2U);

    // A raster not drawn for a long while goes; one still in use stays.
    const std::uint64_t later = 3 + ImageCache::kEvictAfterFrames + 1;
    // This Get must come before EndFrame, as it marks the small raster as used on frame `later`.
    // The large one was last asked for on frame 2 and is past the limit.
    cache.Get("wide.svg", 40.0f, false, later);
    cache.EndFrame(later);
    EXPECT_EQ(cache.Size(), 1U);
    EXPECT_EQ(cache.Get("wide.svg", 40.0f, false, later).texture, small);
}

TEST_F(ImageCacheTest, BadFilesAreRefusedWithOneWarningEach) {
    // A PNG header claiming 100000 x 100000 pixels, and an SVG that is not XML.
    const char hugePng[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0";
    // The length is passed explicitly because the header contains zero bytes, at the first of
    // which a plain C string would end; the -1 drops the literal's own terminator.
    Write("huge.png", std::string_view(hugePng, sizeof hugePng - 1));
    Write("broken.svg", "this is not an svg");
    ImageCache cache(m_renderer, Dir());
    // Asking on three frames shows that a failure is remembered: nine failed requests leave three
    // warnings.
    for (int frame = 1; frame <= 3; ++frame) {
        const auto at = static_cast<std::uint64_t>(frame);
        EXPECT_EQ(cache.Get("huge.png", 64.0f, false, at).texture, nullptr);
        EXPECT_EQ(cache.Get("broken.svg", 64.0f, false, at).texture, nullptr);
        EXPECT_EQ(cache.Get(Dir() + "/absent.png", 64.0f, false, at).texture, nullptr);
    }
    EXPECT_EQ(ProblemsMentioning("huge.png"), 1U);
    EXPECT_EQ(ProblemsMentioning("broken.svg"), 1U);
    EXPECT_EQ(ProblemsMentioning("absent.png"), 1U);
    EXPECT_EQ(m_problems.size(), 3U);
}

TEST_F(ImageCacheTest, APictureReadByAStoppingLoadGivesUpWithoutAWarning) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    const std::string path = Dir() + "/page.png";
    ASSERT_EQ(IMG_SavePNG(picture, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(picture);

    // This read proves the file itself is good, so a null result later can only come from the
    // stop.
    SDL_Surface* read = ImageCache::LoadSurface(path, false, 0);
    ASSERT_NE(read, nullptr);  // read as usual off the worker
    SDL_FreeSurface(read);

    std::atomic<bool> started{false};
    SDL_Surface* stopped = nullptr;
    {
        std::vector<LoadJob> jobs;
        jobs.push_back({[&] {
                            started = true;
                            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                            // The job holds back until the loader asks it to stop, which happens
                            // when the loader leaves its scope. The deadline keeps a stop that
                            // never arrives from hanging the test; the load would then succeed and
                            // the null check fail.
                            while (!BackgroundLoader::StopRequested() &&
                                   std::chrono::steady_clock::now() < deadline)
                                std::this_thread::yield();
                            stopped = ImageCache::LoadSurface(path, false, 0);
                        },
                        {}});
        // Waiting for `started` afterwards matters: a loader destroyed too early might never have
        // run the job, and `stopped` would be null for the wrong reason.
        BackgroundLoader loader(std::move(jobs));
        while (!started) std::this_thread::yield();
    }
    EXPECT_EQ(stopped, nullptr);
    // Freeing null does nothing; this matters only when the expectation above failed and a surface
    // came back.
    SDL_FreeSurface(stopped);
    EXPECT_TRUE(m_problems.empty()) << m_problems.front();
}

}  // namespace
}  // namespace engine
