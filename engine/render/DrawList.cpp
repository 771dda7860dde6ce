#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

/// Room for the picture paths and texts of a frame, so that slots do not grow one by one as the
/// order of items shifts between frames.
constexpr std::size_t kTextCapacity = 64;

void Grow(std::vector<DrawList::Item>& items, std::size_t size) {
    const std::size_t first = items.size();
    items.resize(size);
    for (std::size_t i = first; i < size; ++i) items[i].text.reserve(kTextCapacity);
}

}  // namespace

DrawList::Item& DrawList::Next(int layer, int order) {
    // Items past m_count are kept alive on purpose: overwriting one reuses its string's buffer.
    if (m_count == m_items.size()) Grow(m_items, m_count + 1);
    Item& item = m_items[m_count++];
    item.layer = layer;
    item.order = order;
    item.clip = m_clip;
    m_sortedValid = false;
    return item;
}

void DrawList::AddSprite(int layer, int order, std::string_view image, const Sprite& sprite) {
    Item& item = Next(layer, order);
    item.shape = sprite;
    item.text.assign(image);
}

void DrawList::AddRect(int layer, int order, const Rect& rect) {
    Item& item = Next(layer, order);
    item.shape = rect;
    item.text.clear();
}

void DrawList::AddCircle(int layer, int order, const Circle& circle) {
    Item& item = Next(layer, order);
    item.shape = circle;
    item.text.clear();
}

void DrawList::AddPolygon(int layer, int order, std::span<const Vec2> points, Color color) {
    Item& item = Next(layer, order);
    item.shape = Polygon{color, static_cast<std::uint32_t>(m_points.size()),
                         static_cast<std::uint32_t>(points.size())};
    item.text.clear();
    m_points.insert(m_points.end(), points.begin(), points.end());
}

void DrawList::AddLine(int layer, int order, const Line& line) {
    Item& item = Next(layer, order);
    item.shape = line;
    item.text.clear();
}

void DrawList::AddText(int layer, int order, std::string_view text, const Text& box) {
    Item& item = Next(layer, order);
    item.shape = box;
    item.text.assign(text);
}

void DrawList::Clear() {
    m_count = 0;
    m_points.clear();
    m_clip = {};
    m_sortedValid = false;
}

void DrawList::Reserve(std::size_t items, std::size_t polygonPoints) {
    if (m_items.size() < items) Grow(m_items, items);
    m_points.reserve(polygonPoints);
    m_sorted.reserve(items);
}

std::span<const DrawList::Item* const> DrawList::Sorted() const {
    if (!m_sortedValid) {
        m_sorted.clear();
        for (std::size_t i = 0; i < m_count; ++i) m_sorted.push_back(&m_items[i]);
        // std::stable_sort takes a temporary buffer on every call; breaking ties by position in the
        // contiguous item array gives the same order with the allocation-free std::sort.
        std::sort(m_sorted.begin(), m_sorted.end(), [](const Item* a, const Item* b) {
            if (a->layer != b->layer) return a->layer < b->layer;
            if (a->order != b->order) return a->order < b->order;
            return a < b;
        });
        m_sortedValid = true;
    }
    return m_sorted;
}

std::span<const Vec2> DrawList::Points(const Polygon& polygon) const {
    if (polygon.firstPoint > m_points.size() || polygon.pointCount > m_points.size() - polygon.firstPoint)
        return {};
    return std::span<const Vec2>(m_points).subspan(polygon.firstPoint, polygon.pointCount);
}

}  // namespace engine
