#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One frame's drawing, in reference-canvas pixels (1080 x 1920, origin top-left, y down), independent of
/// any backend. Items draw by layer, then order, then submission. The frame loop reuses one list: Clear()
/// keeps every buffer and string, so a steady frame adds items without allocating.
class DrawList {
public:
    enum class AlignH : std::uint8_t { Left, Centre, Right };
    enum class AlignV : std::uint8_t { Top, Middle, Bottom };

    /// An image; `size` is the full destination, rotation turns it about its centre.
    struct Sprite {
        Vec2 centre{};
        Vec2 size{};
        float rotation = 0.0f;  ///< degrees, clockwise on screen
        Color tint = Color::White();
        bool flipX = false;
        float fill = 1.0f;  ///< 0..1: only the left part of the (possibly flipped) image shows
        bool operator==(const Sprite&) const = default;
    };
    struct Rect {
        Vec2 centre{};
        Vec2 size{};
        float rotation = 0.0f;  ///< degrees, clockwise on screen
        Color color = Color::White();
        bool operator==(const Rect&) const = default;
    };
    struct Circle {
        Vec2 centre{};
        float radius = 0.0f;
        Color color = Color::White();
        bool operator==(const Circle&) const = default;
    };
    /// A convex polygon; its points live in the list (see Points()).
    struct Polygon {
        Color color = Color::White();
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
        bool operator==(const Polygon&) const = default;
    };
    struct Line {
        Vec2 from{};
        Vec2 to{};
        float width = 1.0f;
        Color color = Color::White();
        bool operator==(const Line&) const = default;
    };
    /// UTF-8 text placed in a box; without wrapping lines break only at '\n'. Text may overflow the box.
    struct Text {
        Vec2 boxOrigin{};  ///< top-left corner
        Vec2 boxSize{};
        float fontSize = 32.0f;  ///< pixel height of the em
        Color color = Color::White();
        AlignH alignH = AlignH::Left;
        AlignV alignV = AlignV::Top;
        /// Break lines at word boundaries to fit the box width; without it a line wider than the box is
        /// drawn smaller, so that it fits.
        bool wrap = false;
        bool bold = false;
        bool operator==(const Text&) const = default;
    };
    using Shape = std::variant<Sprite, Rect, Circle, Polygon, Line, Text>;

    /// The part of the canvas an item may paint (a scroll view's visible area); inactive: all of it.
    struct Clip {
        Vec2 low{};
        Vec2 high{};
        bool active = false;
        bool operator==(const Clip&) const = default;
    };

    struct Item;

    /// `image` is relative to the data folder (e.g. "art/fish/perch.svg") or absolute.
    void AddSprite(int layer, int order, std::string_view image, const Sprite& sprite);
    void AddRect(int layer, int order, const Rect& rect);
    void AddCircle(int layer, int order, const Circle& circle);
    void AddPolygon(int layer, int order, std::span<const Vec2> points, Color color);
    void AddLine(int layer, int order, const Line& line);
    void AddText(int layer, int order, std::string_view text, const Text& box);

    /// Items added from now on carry this clip (Clear() resets it).
    void SetClip(const Clip& clip) { m_clip = clip; }

    /// Forgets the items but keeps all storage for the next frame.
    void Clear();
    void Reserve(std::size_t items, std::size_t polygonPoints);

    std::size_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    /// In submission order.
    const Item& operator[](std::size_t index) const;
    /// Items in drawing order; valid until the list changes.
    std::span<const Item* const> Sorted() const;
    std::span<const Vec2> Points(const Polygon& polygon) const;

private:
    Item& Next(int layer, int order);

    std::vector<Item> m_items;  // grows to the largest frame seen; only the first m_count are live
    std::size_t m_count = 0;
    std::vector<Vec2> m_points;
    Clip m_clip;
    mutable std::vector<const Item*> m_sorted;
    mutable bool m_sortedValid = false;
};

// Defined after the class: the shapes' default member initialisers are only usable once DrawList is complete,
// and the variant needs them to be default-constructible.
struct DrawList::Item {
    int layer = 0;
    int order = 0;
    Shape shape;
    Clip clip;
    std::string text;  ///< the image name of a sprite, the string of a text; empty otherwise
};

inline const DrawList::Item& DrawList::operator[](std::size_t index) const {
    return m_items[index];
}

}  // namespace engine
