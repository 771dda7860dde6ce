/*
 * Exercises the packer through its results alone: a random load checks bounds, overlap and how
 * full the page gets, and two small fixed layouts check refusals and exact positions. Rectangles
 * are placed one at a time, and an empty result means refused.
 */
#include "tools/atlasgen/SkylinePacker.h"
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tools {
namespace {

// Strict comparisons let rectangles share an edge: one ending at x = 40 does not overlap one
// starting there.
bool Overlap(const SkylinePacker::Rect& a, const SkylinePacker::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(SkylinePacker, PlacesEveryRectangleInsideThePageWithoutOverlap) {
    // The fixed seed repeats the same sizes on each run, so a failure can be reproduced. Sides
    // average about 150, so 400 rectangles ask for roughly nine times the page's area and refusals
    // are expected.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 300);
    SkylinePacker packer(1024, 1024);
    std::vector<SkylinePacker::Rect> placed;
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        const int width = side(random);
        const int height = side(random);
        const auto rect = packer.Place(width, height);
        if (!rect) {
            ++refused;
            continue;
        }
        EXPECT_EQ(rect->width, width);
        EXPECT_EQ(rect->height, height);
        EXPECT_GE(rect->x, 0);
        EXPECT_GE(rect->y, 0);
        EXPECT_LE(rect->x + rect->width, 1024);
        EXPECT_LE(rect->y + rect->height, 1024);
        for (const SkylinePacker::Rect& other : placed) ASSERT_FALSE(Overlap(*rect, other)) << i;
        placed.push_back(*rect);
    }
    // The page fills up: some are refused, and what was placed covers most of it.
    EXPECT_GT(refused, 0);
    long long area = 0;
    for (const SkylinePacker::Rect& rect : placed) area += static_cast<long long>(rect.width) * rect.height;
    // Six tenths of the page is 629145 pixels.
    EXPECT_GT(area, 1024LL * 1024 * 6 / 10);
    EXPECT_LE(packer.UsedHeight(), 1024);
    EXPECT_LE(packer.UsedWidth(), 1024);
}

TEST(SkylinePacker, RefusesWhatCannotFitAndKeepsPacking) {
    SkylinePacker packer(256, 128);
    struct Case {
        int width;
        int height;
    };
    // One too wide by a pixel, one too tall by a pixel, then a zero and a negative side.
    for (const Case c : {Case{257, 10}, Case{10, 129}, Case{0, 10}, Case{10, -1}})
        EXPECT_FALSE(packer.Place(c.width, c.height)) << c.width << " x " << c.height;
    // A refusal leaves the page as it was: the whole page still fits, and then nothing more does.
    const auto whole = packer.Place(256, 128);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->x, 0);
    EXPECT_EQ(whole->y, 0);
    EXPECT_FALSE(packer.Place(1, 1));
}

// The tall piece leaves a gap 60 wide at x = 40. Both low pieces stack in it, ending at y = 60, so
// the used height stays 90.
TEST(SkylinePacker, FillsAGapBesideATallRectangleBeforeGoingHigher) {
    SkylinePacker packer(100, 100);
    const auto tall = packer.Place(40, 90);
    const auto low = packer.Place(60, 30);
    const auto next = packer.Place(60, 30);
    ASSERT_TRUE(tall && low && next);
    EXPECT_EQ(low->x, 40);
    EXPECT_EQ(low->y, 0);
    EXPECT_EQ(next->x, 40);
    EXPECT_EQ(next->y, 30);
    EXPECT_EQ(packer.UsedHeight(), 90);
}

}  // namespace
}  // namespace tools
