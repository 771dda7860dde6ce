#pragma once

#include <span>
#include <vector>

namespace engine {

/// Which items of a frame may be drawn once into a cached background and copied from it in later frames.
/// The cache is drawn first and the other items on top, in their order; an item may therefore come from
/// the cache only if it did not change since the last frame and nothing drawn from scratch before it
/// paints where it does (that would have to be under it). The choice depends on the entries alone; the
/// object only keeps its working memory from frame to frame.
class BackgroundSelection {
public:
    /// A painted area in target pixels, edges included on the low side and excluded on the high one.
    struct Area {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;

        bool Empty() const { return !(right > left && bottom > top); }
        bool Overlaps(const Area& other) const;
        float Size() const { return Empty() ? 0.0f : (right - left) * (bottom - top); }
    };
    /// One item in drawing order: whether it differs from the last frame's item at the same place, and
    /// where it paints (already cut to its clip).
    struct Entry {
        bool changed = true;
        Area area;
    };

    /// Fills `cached` (one flag per entry) with the items the cache may hold.
    void Select(std::span<const Entry> entries, std::vector<bool>& cached);

private:
    std::vector<const Area*> m_live;  // the items drawn from scratch so far
};

}  // namespace engine
