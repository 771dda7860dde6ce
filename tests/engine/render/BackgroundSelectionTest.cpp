/*
 * Runs small hand-written frames through Select and checks which items may be held in a cached
 * background. An item qualifies when it is still and its area overlaps no earlier item that was
 * refused, so a refusal passes on to whatever is drawn over it. The second test checks the overlap
 * question this rests on: areas that merely touch, or are empty, do not meet.
 */
#include "engine/render/BackgroundSelection.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Area = BackgroundSelection::Area;
using Entry = BackgroundSelection::Entry;

// Areas are given as left, top, right and bottom edges, not as a position and a size: kFish is 200
// wide and 100 high.
constexpr Area kFull{0, 0, 1080, 1920};
constexpr Area kTop{0, 0, 1080, 960};
constexpr Area kBottom{0, 960, 1080, 1920};  // shares only the edge y = 960 with kTop
constexpr Area kFish{400, 1200, 600, 1300};
constexpr Area kButton{100, 100, 300, 200};
constexpr Area kNothing{};                        // an item clipped away or invisible
constexpr Area kClippedAway{500, 500, 500, 800};  // cut to an empty clip: zero width
constexpr bool kStill = false;
constexpr bool kMoved = true;

TEST(BackgroundSelection, KeepsStillItemsThatNothingLiveDrawnBeforeCovers) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;  // in drawing order
        std::vector<bool> cached;
    };
    // In the case of the uncached still item, kFish refuses kBottom, and kFull then overlaps both;
    // kButton, at y 100 to 200, meets neither and stays cached although it is drawn after them.
    const Case cases[] = {
        {"nothing changed", {{kStill, kFull}, {kStill, kFish}, {kStill, kButton}}, {true, true, true}},
        {"all changed", {{kMoved, kFull}, {kMoved, kFish}}, {false, false}},
        {"a moving item on top of the background", {{kStill, kFull}, {kMoved, kFish}}, {true, false}},
        {"a still item over a moving one must be drawn after it",
         {{kStill, kFull}, {kMoved, kFish}, {kStill, kBottom}},
         {true, false, false}},
        {"a still item beside a moving one keeps its place",
         {{kStill, kFull}, {kMoved, kFish}, {kStill, kTop}, {kStill, kButton}},
         {true, false, true, true}},
        {"touching edges do not overlap", {{kMoved, kTop}, {kStill, kBottom}}, {false, true}},
        {"what is drawn over an uncached still item is not cached either",
         {{kMoved, kFish}, {kStill, kBottom}, {kStill, kButton}, {kStill, kFull}},
         {false, false, true, false}},
        {"a moving item painting nothing hides nothing",
         {{kMoved, kNothing}, {kMoved, kClippedAway}, {kStill, kFull}},
         {false, false, true}},
        {"a still item painting nothing is harmless to hold",
         {{kMoved, kFish}, {kStill, kClippedAway}, {kStill, kFull}},
         {false, true, false}},
        {"an empty frame", {}, {}},
    };
    // One selection and one result vector serve all the cases, so flags left over from a longer
    // frame would fail a shorter one; the empty frame follows one of three items.
    BackgroundSelection selection;
    std::vector<bool> cached;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selection.Select(c.entries, cached);
        EXPECT_EQ(cached, c.cached);
    }
}

TEST(BackgroundSelection, AreasOverlapOnlyWhereBothPaint) {
    struct Case {
        const char* name;
        Area a;
        Area b;
        bool overlap;
    };
    const Case cases[] = {
        {"inside", kFull, kFish, true},
        {"crossing", {0, 0, 10, 10}, {9, 9, 20, 20}, true},
        {"side by side", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
        {"one above the other", kTop, kBottom, false},
        {"an empty area", kFull, kClippedAway, false},
        {"a reversed area is empty", kFull, {600, 600, 500, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked both ways round, since the answer must not depend on which area comes first.
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap);
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap);
    }
}

}  // namespace
}  // namespace engine
