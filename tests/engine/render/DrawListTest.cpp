#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Each rect carries its submission index in centre.x so the drawing order can be read back.
std::vector<int> DrawOrder(const DrawList& list) {
    std::vector<int> order;
    for (const DrawList::Item* item : list.Sorted())
        order.push_back(static_cast<int>(std::get<DrawList::Rect>(item->shape).centre.x));
    return order;
}

TEST(DrawList, SortsByLayerThenOrderThenSubmission) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> layerOrder;  // in submission order
        std::vector<int> expected;                    // submission indices in drawing order
    };
    const Case cases[] = {
        {"layers first", {{2, 0}, {0, 9}, {1, -5}}, {1, 2, 0}},
        {"then order", {{0, 3}, {0, -1}, {0, 2}}, {1, 2, 0}},
        {"ties keep submission", {{1, 1}, {0, 0}, {1, 1}, {1, 1}, {0, 0}}, {1, 4, 0, 2, 3}},
        {"negative layers", {{-1, 0}, {-3, 0}, {0, 0}, {-3, -1}}, {3, 1, 0, 2}},
    };
    DrawList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        for (std::size_t i = 0; i < c.layerOrder.size(); ++i)
            list.AddRect(c.layerOrder[i].first, c.layerOrder[i].second,
                         {.centre = {static_cast<float>(i), 0.0f}, .size = {1.0f, 1.0f}});
        EXPECT_EQ(DrawOrder(list), c.expected);
    }
}

TEST(DrawList, ManyTiesStayInSubmissionOrder) {
    // Enough equal keys that an unstable sort would visibly reorder them.
    DrawList list;
    std::vector<int> expected;
    for (int i = 0; i < 300; ++i) {
        list.AddRect(i % 3, 0, {.centre = {static_cast<float>(i), 0.0f}});
        if (i % 3 == 0) expected.push_back(i);
    }
    for (int i = 1; i < 300; i += 3) expected.push_back(i);
    for (int i = 2; i < 300; i += 3) expected.push_back(i);
    EXPECT_EQ(DrawOrder(list), expected);
}

TEST(DrawList, ClearKeepsStorageForTheNextFrame) {
    DrawList list;
    const std::string longText(200, 'x');  // past any small-string buffer
    const Vec2 triangle[] = {{0, 0}, {10, 0}, {5, 5}};
    list.AddText(0, 0, longText, {.fontSize = 20.0f});
    list.AddPolygon(0, 1, triangle, Color::Black());
    const char* textStorage = list[0].text.data();

    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Sorted().empty());

    // The next frame writes into the same string buffer, and polygon points start afresh.
    list.AddText(0, 0, std::string(150, 'y'), {.fontSize = 20.0f});
    list.AddPolygon(0, 1, std::span<const Vec2>(triangle).subspan(1), Color::Black());
    ASSERT_EQ(list.Size(), 2U);
    EXPECT_EQ(list[0].text.data(), textStorage);
    EXPECT_EQ(list[0].text, std::string(150, 'y'));
    const auto points = list.Points(std::get<DrawList::Polygon>(list[1].shape));
    ASSERT_EQ(points.size(), 2U);
    EXPECT_EQ(points[0], (Vec2{10, 0}));
    // A reused slot that held a text holds no stale string once it carries a shape without one.
    list.Clear();
    list.AddRect(0, 0, {});
    EXPECT_TRUE(list[0].text.empty());
}

}  // namespace
}  // namespace engine
