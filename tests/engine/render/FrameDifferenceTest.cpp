#include "engine/render/FrameDifference.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Source = FrameDifference::Source;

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

    void Build(DrawList& list) const {
        if (squareFirst) list.AddPolygon(-1, 0, kSquare, Color::Black());
        list.AddSprite(0, 0, "art/sky.svg", {.centre = {540, skyY}, .size = {1080, 960}});
        const Vec2 triangle[] = {{0, 0}, {10, 0}, {5, polygonTip}};
        list.AddPolygon(1, 0, triangle, Color::White());
        list.AddText(2, 0, text, {.boxOrigin = {10, 10}, .boxSize = {200, 50}});
        list.SetClip({.low = {0, clipTop}, .high = {1080, clipTop + 500}, .active = true});
        list.AddRect(3, 0, {.centre = {540, 1200}, .size = {300, 100}});
        if (circleLast) list.AddCircle(9, 0, {.centre = {5, 5}, .radius = 3});
    }
};

TEST(FrameDifference, FlagsWhatDiffersFromTheFrameBefore) {
    struct Case {
        const char* name;
        Frame next;
        std::vector<bool> changed;
        Source skySource{};  // what the sky is drawn from in the second frame
    };
    const Case cases[] = {
        {"the same frame again", {}, {false, false, false, false}},
        {"the sky picture moved", {.skyY = 481}, {true, false, false, false}},
        {"a polygon of other points", {.polygonTip = 9}, {false, true, false, false}},
        {"a new text", {.text = "43 m"}, {false, false, true, false}},
        {"a scrolled clip", {.clipTop = 1001}, {false, false, false, true}},
        {"one item more", {.circleLast = true}, {false, false, false, false, true}},
        {"every item a place further", {.squareFirst = true}, {true, true, true, true, true}},
        {"the sky's atlas page arrived", {}, {true, false, false, false}, {.texture = &kSquare}},
        {"the sky's pixels were written again", {}, {true, false, false, false}, {.version = 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDifference difference;
        std::vector<bool> changed;
        DrawList first;
        Frame{}.Build(first);
        const std::vector<Source> firstSources(first.Size());
        difference.Compare(first, firstSources, changed);
        EXPECT_EQ(changed, std::vector<bool>(first.Size(), true)) << "a first frame is all new";

        DrawList second;
        c.next.Build(second);
        std::vector<Source> sources(second.Size());
        sources[c.next.squareFirst ? 1 : 0] = c.skySource;
        difference.Compare(second, sources, changed);
        EXPECT_EQ(changed, c.changed);
    }
}

TEST(FrameDifference, ComparesAPolygonByItsPointsWhereverTheListKeepsThem) {
    FrameDifference difference;
    std::vector<bool> changed;
    DrawList list;
    Frame{}.Build(list);
    difference.Compare(list, std::vector<Source>(list.Size()), changed);
    // Submitted first but drawn last: the triangle's points now start after the square's.
    DrawList next;
    next.AddPolygon(10, 0, kSquare, Color::Black());
    Frame{}.Build(next);
    difference.Compare(next, std::vector<Source>(next.Size()), changed);
    EXPECT_EQ(changed, (std::vector<bool>{false, false, false, false, true}));
}

TEST(FrameDifference, ForgettingMakesEveryItemNew) {
    FrameDifference difference;
    DrawList list;
    Frame{}.Build(list);
    const std::vector<Source> sources(list.Size());
    std::vector<bool> changed;
    difference.Compare(list, sources, changed);
    difference.Forget();
    difference.Compare(list, sources, changed);
    EXPECT_EQ(changed, std::vector<bool>(list.Size(), true));
    difference.Compare(list, sources, changed);
    EXPECT_EQ(changed, std::vector<bool>(list.Size(), false));
}

}  // namespace
}  // namespace engine
