/*
 * Builds a frame, then an altered one, and checks which item of the earlier frame each item is
 * matched with. Compare answers with an index in drawing order, or kNew for an item without a
 * match, and keeps the frame for the next call. A change in shape, text, clip, polygon points or
 * source makes an item new, while a shift in its place alone does not. Further tests cover how far
 * a match is searched for and what Forget drops.
 */
#include "engine/render/FrameDifference.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Source = FrameDifference::Source;
constexpr int kNew = FrameDifference::kNew;

constexpr Vec2 kSquare[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};

/// A frame like a scene's: a background picture, a polygon, a text and a clipped button; each field is
/// something a next frame may change.
struct Frame {
    float skyY = 480;
    float polygonTip = 8;
    const char* text = "42 m";
    float clipTop = 1000;
    bool squareFirst = false;  // a polygon before the others, so theirs take other points of the list
    bool circleLast = false;
    bool textGone = false;

    // Items are submitted in layer order here, so sky, triangle, text and button get the indices 0
    // to 3; squareFirst moves each of them up by one.
    void Build(DrawList& list) const {
        if (squareFirst) list.AddPolygon(-1, 0, kSquare, Color::Black());
        list.AddSprite(0, 0, "art/sky.svg", {.centre = {540, skyY}, .size = {1080, 960}});
        const Vec2 triangle[] = {{0, 0}, {10, 0}, {5, polygonTip}};
        list.AddPolygon(1, 0, triangle, Color::White());
        if (!textGone) list.AddText(2, 0, text, {.boxOrigin = {10, 10}, .boxSize = {200, 50}});
        // The clip holds for what is added after it, so another clipTop makes the button new and
        // leaves sky, triangle and text as they were.
        list.SetClip({.low = {0, clipTop}, .high = {1080, clipTop + 500}, .active = true});
        list.AddRect(3, 0, {.centre = {540, 1200}, .size = {300, 100}});
        if (circleLast) list.AddCircle(9, 0, {.centre = {5, 5}, .radius = 3});
    }
};

TEST(FrameDifference, FindsEachItemAmongTheFrameBefores) {
    struct Case {
        const char* name;
        Frame next;
        std::vector<int> previous;
        Source skySource{};  // what the sky is drawn from in the second frame
    };
    // In the atlas case kSquare only lends an address: what counts is that the texture differs
    // from the default one.
    const Case cases[] = {
        {"the same frame again", {}, {0, 1, 2, 3}},
        {"the sky picture moved", {.skyY = 481}, {kNew, 1, 2, 3}},
        {"a polygon of other points", {.polygonTip = 9}, {0, kNew, 2, 3}},
        {"a new text", {.text = "43 m"}, {0, 1, kNew, 3}},
        {"a scrolled clip", {.clipTop = 1001}, {0, 1, 2, kNew}},
        {"one item more at the end", {.circleLast = true}, {0, 1, 2, 3, kNew}},
        {"one item more before all others", {.squareFirst = true}, {kNew, 0, 1, 2, 3}},
        {"an item gone from the middle", {.textGone = true}, {0, 1, 3}},
        {"an item gone and one changed after it", {.clipTop = 1001, .textGone = true}, {0, 1, kNew}},
        {"the sky's atlas page arrived", {}, {kNew, 1, 2, 3}, {.texture = &kSquare}},
        {"the sky's pixels were written again", {}, {kNew, 1, 2, 3}, {.version = 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDifference difference;
        std::vector<int> previous;
        DrawList first;
        Frame{}.Build(first);
        // One default source for each item, so that a skySource set by a case is a real change in
        // the second frame.
        const std::vector<Source> firstSources(first.Size());
        difference.Compare(first, firstSources, previous);
        EXPECT_EQ(previous, std::vector<int>(first.Size(), kNew)) << "a first frame is all new";

        DrawList second;
        c.next.Build(second);
        std::vector<Source> sources(second.Size());
        // The square, when present, is drawn first and pushes the sky to index 1.
        sources[c.next.squareFirst ? 1 : 0] = c.skySource;
        difference.Compare(second, sources, previous);
        EXPECT_EQ(previous, c.previous);
    }
}

TEST(FrameDifference, FindsItemsBehindARunOfAddedOnesOnlyWithinItsLookAhead) {
    const auto frame = [](DrawList& list, int added) {
        for (int i = 0; i < added; ++i) list.AddCircle(0, i, {.centre = {5, 5}, .radius = 3});
        list.AddRect(1, 0, {.centre = {540, 1200}, .size = {300, 100}});
    };
    // The first run is as long as the look-ahead allows, and the second uses a fixed length of 12.
    for (const int added : {static_cast<int>(FrameDifference::kLookAhead), 12}) {
        SCOPED_TRACE(std::to_string(added) + " added");
        FrameDifference difference;
        std::vector<int> previous;
        DrawList first;
        frame(first, 0);
        difference.Compare(first, std::vector<Source>(first.Size()), previous);
        DrawList second;
        frame(second, added);
        difference.Compare(second, std::vector<Source>(second.Size()), previous);
        std::vector<int> expected(second.Size(), kNew);
        // The rectangle was the only item of the first frame, hence index 0. Behind a run longer
        // than kLookAhead it is reported as kNew although nothing about it changed.
        if (added <= static_cast<int>(FrameDifference::kLookAhead)) expected.back() = 0;
        EXPECT_EQ(previous, expected);
    }
}

TEST(FrameDifference, ComparesAPolygonByItsPointsWhereverTheListKeepsThem) {
    FrameDifference difference;
    std::vector<int> previous;
    DrawList list;
    Frame{}.Build(list);
    difference.Compare(list, std::vector<Source>(list.Size()), previous);
    // Submitted first but drawn last: the triangle's points now start after the square's.
    DrawList next;
    next.AddPolygon(10, 0, kSquare, Color::Black());
    Frame{}.Build(next);
    difference.Compare(next, std::vector<Source>(next.Size()), previous);
    // The square was submitted first but lies on layer 10, so its kNew comes last: the answers
    // follow the drawing order, not the order of submission.
    EXPECT_EQ(previous, (std::vector<int>{0, 1, 2, 3, kNew}));
}

TEST(FrameDifference, ForgettingMakesEveryItemNew) {
    FrameDifference difference;
    DrawList list;
    Frame{}.Build(list);
    const std::vector<Source> sources(list.Size());
    std::vector<int> previous;
    difference.Compare(list, sources, previous);
    difference.Forget();
    difference.Compare(list, sources, previous);
    EXPECT_EQ(previous, std::vector<int>(list.Size(), kNew));
    // The compare after Forget stored the frame again, so this one finds each item at its own
    // index.
    difference.Compare(list, sources, previous);
    EXPECT_EQ(previous, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace engine
