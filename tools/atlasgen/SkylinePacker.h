#pragma once

#include <optional>
#include <vector>

namespace tools {

/// Places rectangles on one page of fixed size by the skyline method: the page keeps the outline of
/// what is placed so far as horizontal segments, and each rectangle goes where its top ends lowest
/// (then where it wastes least width). Rectangles are never rotated.
class SkylinePacker {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    SkylinePacker(int width, int height);

    /// Where a `width` x `height` rectangle goes, or nothing when it does not fit in what is left (or
    /// is not a positive size).
    std::optional<Rect> Place(int width, int height);
    /// The lowest row and the rightmost column any placed rectangle reaches, so a page can be trimmed to
    /// what it uses.
    int UsedHeight() const { return m_usedHeight; }
    int UsedWidth() const { return m_usedWidth; }

private:
    struct Segment {
        int x;
        int y;
        int width;
    };
    /// The y a rectangle of `width` would rest at when its left edge is at segment `index`; nothing
    /// when it reaches past the page.
    std::optional<int> RestingY(std::size_t index, int width, int height) const;
    void Raise(std::size_t index, const Rect& placed);

    int m_width;
    int m_height;
    int m_usedHeight = 0;
    int m_usedWidth = 0;
    std::vector<Segment> m_skyline;
};

}  // namespace tools
