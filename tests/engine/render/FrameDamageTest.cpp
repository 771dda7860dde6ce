/*
 * Feeds successive frames to FrameDamage and checks which rectangles of the target must be
 * redrawn. A frame is a list of items with a changed flag and an area, joined by the index each
 * item had in the frame before and a flag for items drawn afresh instead of copied from a cache.
 * Find compares with the frame given to the previous call on the same object, so a partial answer
 * needs an earlier call. Tables pin exact rectangles for small frames, and two larger frames check
 * how scattered changes are merged.
 */
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Area = FrameDamage::Area;
using Entry = FrameDamage::Entry;
using Rect = FrameDamage::Rect;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr Area kSky{0, 0, 1080, 1920};
// The fractional edges exercise the rounding outwards: together with kFishMoved the area runs from
// x 400.5 to 620.5, which becomes x 400 and width 221.
constexpr Area kFish{400.5f, 1200.25f, 600, 1300};
constexpr Area kFishMoved{420, 1210, 620.5f, 1310};
constexpr Area kCoin{100, 100, 160, 160};
constexpr Area kFarCoin{900, 1800, 960, 1860};
constexpr Area kPanel{300, 1000, 800, 1500};   // over the fish
constexpr Area kPast{1000, 1850, 1200, 2100};  // reaches past the target's corner
constexpr bool kStill = false;
constexpr bool kMoved = true;

// Sharing an edge still counts as inside, so an area that fills the rectangle exactly passes.
bool Inside(const Area& area, const Rect& rect) {
    return area.left >= static_cast<float>(rect.x) && area.top >= static_cast<float>(rect.y) &&
           area.right <= static_cast<float>(rect.x + rect.w) &&
           area.bottom <= static_cast<float>(rect.y + rect.h);
}

// Turns the rectangle's position and size into edges, because Overlaps compares two areas.
bool Touches(const Area& area, const Rect& rect) {
    return area.Overlaps({static_cast<float>(rect.x), static_cast<float>(rect.y),
                          static_cast<float>(rect.x + rect.w), static_cast<float>(rect.y + rect.h)});
}

/// The places in the last frame of unchanged items where no item was added or removed before them.
std::vector<int> SamePlaces(const std::vector<Entry>& before, const std::vector<Entry>& now) {
    // -1 marks an item without a counterpart: one that changed, or one past the end of `before`.
    std::vector<int> previous(now.size(), -1);
    for (std::size_t i = 0; i < now.size() && i < before.size(); ++i)
        if (!now[i].changed) previous[i] = static_cast<int>(i);
    return previous;
}

/// Runs `before` then `now` through one FrameDamage and returns what it answers for `now`.
std::vector<Rect> DamageBetween(const std::vector<Entry>& before, const std::vector<Entry>& now,
                                const std::vector<bool>& fresh, const std::vector<int>& previous) {
    FrameDamage damage;
    // This call only makes `before` the last frame, and its answer is dropped. Nothing came before
    // it, so its list of previous places is empty.
    damage.Find(before, {}, std::vector<bool>(before.size(), true), kWidth, kHeight);
    const auto rects = damage.Find(now, previous, fresh, kWidth, kHeight);
    return {rects.begin(), rects.end()};
}

TEST(FrameDamage, RedrawsWhereItemsChangedNowAndBefore) {
    struct Case {
        const char* name;
        std::vector<Entry> before;
        std::vector<Entry> now;
        // One flag for each item of `now`: true when it is drawn in this frame, false when its
        // pixels come from the cache. A fresh item that overlaps a change widens the redrawn
        // rectangle to its own area; a cached one does not.
        std::vector<bool> fresh;
        std::vector<Rect> rects;
    };
    // The answers are compared as vectors, so the order of the rectangles counts too: in the case
    // cut to the target, the new place comes before the old one. That new place starts at (1000,
    // 1850), and a target of 1080 by 1920 leaves 80 by 70 of it.
    const Case cases[] = {
        {"nothing changed",
         {{kStill, kSky}, {kStill, kFish}},
         {{kStill, kSky}, {kStill, kFish}},
         {false, true},
         {}},
        {"a fish swam: one rectangle over where it was and is, out to whole pixels",
         {{kStill, kSky}, {kStill, kFish}},
         {{kStill, kSky}, {kMoved, kFishMoved}},
         {false, true},
         {{400, 1200, 221, 110}}},
        {"two changes far apart stay apart",
         {{kStill, kSky}, {kStill, kCoin}, {kStill, kFarCoin}},
         {{kStill, kSky}, {kMoved, kCoin}, {kMoved, kFarCoin}},
         {false, true, true},
         {{100, 100, 60, 60}, {900, 1800, 60, 60}}},
        {"an item drawn afresh over the change is taken in whole",
         {{kStill, kSky}, {kStill, kFish}, {kStill, kPanel}},
         {{kStill, kSky}, {kMoved, kFishMoved}, {kStill, kPanel}},
         {false, true, true},
         {{300, 1000, 500, 500}}},
        {"the same item copied from the cache is not",
         {{kStill, kSky}, {kStill, kFish}, {kStill, kPanel}},
         {{kStill, kSky}, {kMoved, kFishMoved}, {kStill, kPanel}},
         {false, true, false},
         {{400, 1200, 221, 110}}},
        {"an item gone leaves its place",
         {{kStill, kSky}, {kStill, kCoin}},
         {{kStill, kSky}},
         {false},
         {{100, 100, 60, 60}}},
        {"an item new in the list",
         {{kStill, kSky}},
         {{kStill, kSky}, {kMoved, kCoin}},
         {false, true},
         {{100, 100, 60, 60}}},
        {"cut to the target",
         {{kStill, kSky}, {kStill, kCoin}},
         {{kStill, kSky}, {kMoved, kPast}},
         {false, true},
         {{1000, 1850, 80, 70}, {100, 100, 60, 60}}},
        {"an item painting nothing changes nothing",
         {{kStill, kSky}, {kStill, Area{}}},
         {{kStill, kSky}, {kMoved, Area{}}},
         {false, true},
         {}},
        {"most of the target changed: all of it",
         {{kStill, kSky}},
         {{kMoved, kSky}},
         {true},
         {{0, 0, kWidth, kHeight}}},
        {"a still background drawn afresh under a change: all of it",
         {{kStill, kSky}, {kStill, kCoin}},
         {{kStill, kSky}, {kMoved, kCoin}},
         {true, true},
         {{0, 0, kWidth, kHeight}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DamageBetween(c.before, c.now, c.fresh, SamePlaces(c.before, c.now)), c.rects);
    }
}

TEST(FrameDamage, ItemsOnlyMovedInTheDrawingOrderAreNotDrawnAgain) {
    struct Case {
        const char* name;
        std::vector<Entry> before;
        std::vector<Entry> now;
        // The index in `before` of each item of `now`, or -1 for an added one. In the removal
        // case, {0, 2} leaves out item 1, so the old area of kFarCoin is redrawn, while kCoin only
        // slid from place 2 to 1 and is left alone.
        std::vector<int> previous;
        std::vector<Rect> rects;
    };
    const Case cases[] = {
        {"an item added before others",
         {{kStill, kSky}, {kStill, kCoin}, {kStill, kFish}},
         {{kStill, kSky}, {kMoved, kFarCoin}, {kStill, kCoin}, {kStill, kFish}},
         {0, -1, 1, 2},
         {{900, 1800, 60, 60}}},
        {"an item removed before others",
         {{kStill, kSky}, {kStill, kFarCoin}, {kStill, kCoin}},
         {{kStill, kSky}, {kStill, kCoin}},
         {0, 2},
         {{900, 1800, 60, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> fresh(c.now.size(), true);
        // Were the sky fresh, its area would widen the change to the full target.
        fresh[0] = false;  // the sky comes from the cache
        EXPECT_EQ(DamageBetween(c.before, c.now, fresh, c.previous), c.rects);
    }
}

TEST(FrameDamage, DrawsWholeFramesAtFirstAfterForgettingAndOnANewSize) {
    const std::vector<Entry> frame{{kStill, kSky}, {kStill, kCoin}};
    const std::vector<int> previous{0, 1};
    const std::vector<bool> fresh{false, true};
    const std::vector<Rect> whole{{0, 0, kWidth, kHeight}};
    FrameDamage damage;
    // The indices in `previous` cannot spare a first frame its whole redraw, since this object has
    // no earlier frame to compare with.
    auto rects = damage.Find(frame, previous, fresh, kWidth, kHeight);
    EXPECT_EQ(std::vector<Rect>(rects.begin(), rects.end()), whole);
    EXPECT_TRUE(damage.Whole());
    // The call above stored the frame, so the same frame again needs no drawing.
    EXPECT_TRUE(damage.Find(frame, previous, fresh, kWidth, kHeight).empty());
    EXPECT_FALSE(damage.Whole());
    damage.Forget();
    rects = damage.Find(frame, previous, fresh, kWidth, kHeight);
    EXPECT_EQ(std::vector<Rect>(rects.begin(), rects.end()), whole);
    // A new size forces a whole redraw without a call to Forget, and the rectangle takes the new
    // size.
    rects = damage.Find(frame, previous, fresh, 540, 960);
    EXPECT_EQ(std::vector<Rect>(rects.begin(), rects.end()), (std::vector<Rect>{{0, 0, 540, 960}}));
}

TEST(FrameDamage, ManyScatteredChangesBecomeAFewRectanglesThatHoldThemAll) {
    // Bubbles rising all over the sea, each a small square that moved since the last frame.
    std::vector<Entry> before{{kStill, kSky}};
    std::vector<Entry> now{{kStill, kSky}};
    for (int i = 0; i < 40; ++i) {
        // The multipliers scatter the squares, and the remainders keep them within the target:
        // right edges reach 1015 at most and bottom edges 1821. No area is cut at the border, so
        // Inside can hold for each.
        const auto x = static_cast<float>((i * 137) % 1000);
        const auto y = static_cast<float>((i * 311) % 1800);
        before.push_back({kStill, {x, y + 6, x + 16, y + 22}});
        now.push_back({kMoved, {x, y, x + 16, y + 16}});
    }
    std::vector<bool> fresh(now.size(), true);
    // A fresh sky would make the answer the whole target, and the check for more than one
    // rectangle would fail.
    fresh[0] = false;
    const std::vector<Rect> rects = DamageBetween(before, now, fresh, SamePlaces(before, now));
    EXPECT_LE(rects.size(), FrameDamage::kMostRects);
    EXPECT_GT(rects.size(), 1U) << "not merged into the whole target";
    for (std::size_t i = 1; i < now.size(); ++i) {
        SCOPED_TRACE("bubble " + std::to_string(i));
        // The old place has to be redrawn to wipe the bubble and the new one to show it.
        for (const Area& area : {before[i].area, now[i].area}) {
            int holding = 0;
            for (const Rect& rect : rects) {
                if (Inside(area, rect)) ++holding;
                // A rectangle through the middle of a bubble would redraw only part of it, so each
                // rectangle must hold an area in full or leave it alone.
                EXPECT_TRUE(Inside(area, rect) || !Touches(area, rect)) << "a bubble is cut by a rectangle";
            }
            // At least one, not exactly one: an area may lie in several rectangles that overlap.
            EXPECT_GE(holding, 1);
        }
    }
}

TEST(FrameDamage, HundredsOfChangesApartBecomeOneRectangleAroundThem) {
    // Sparks of a firework in a corner: too many places to pair, one rectangle holds them.
    std::vector<Entry> before{{kStill, kSky}};
    std::vector<Entry> now{{kStill, kSky}};
    for (int i = 0; i < 200; ++i) {
        const auto x = static_cast<float>(10 * (i % 20));
        const auto y = static_cast<float>(10 * (i / 20));
        before.push_back({kStill, {x, y, x + 2, y + 2}});
        // A gap of 2 pixels parts the old square from the new one. The last column starts at 190
        // and the last row at 90, so the rectangle around them all ends at 190 + 6 = 196 and 90 +
        // 2 = 92.
        now.push_back({kMoved, {x + 4, y, x + 6, y + 2}});
    }
    std::vector<bool> fresh(now.size(), true);
    fresh[0] = false;
    EXPECT_EQ(DamageBetween(before, now, fresh, SamePlaces(before, now)),
              (std::vector<Rect>{{0, 0, 196, 92}}));
}

}  // namespace
}  // namespace engine
