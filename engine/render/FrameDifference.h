#pragma once

#include "engine/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Finds each item of a frame among the items of the frame before: the same item at the same place in the
/// drawing order, or a few places further on either side when items were added or removed before it (a
/// fly that comes into view must not make every item drawn after it count as new). An item's pixels
/// depend also on what a backend draws it from (a picture whose atlas page arrived, a pixel image written
/// again), so each item comes with a Source the backend fills in. Steady frames allocate nothing: the
/// copies of the last frame's items keep their storage.
class FrameDifference {
public:
    struct Source {
        const void* texture = nullptr;
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 0.0f;
        float v1 = 0.0f;
        std::uint64_t version = 0;
        bool operator==(const Source&) const = default;
    };

    /// An item new in this frame, or changed.
    static constexpr int kNew = -1;
    /// How far ahead an added or removed run of items is looked for.
    static constexpr std::size_t kLookAhead = 8;

    /// `sources[i]` belongs to `list.Sorted()[i]`. Fills `previous` (one per sorted item) with the index
    /// in the last frame's drawing order of the same, unchanged item, or kNew; the matches keep their
    /// order. Remembers this frame for the next call.
    void Compare(const DrawList& list, std::span<const Source> sources, std::vector<int>& previous);
    /// Every item of the next frame counts as changed (the target was resized or lost).
    void Forget() { m_count = 0; }

private:
    /// Whether item `now` of this frame is the last frame's item `before`, unchanged.
    bool Matches(const DrawList& list, std::span<const Source> sources, std::size_t now,
                 std::size_t before) const;
    /// The smallest run of up to kLookAhead items after which `now` and `before` match again, skipping
    /// items of this frame (added) or of the last (removed); 0 when there is none.
    std::size_t Skipped(const DrawList& list, std::span<const Source> sources, std::size_t now,
                        std::size_t before, bool added) const;
    bool Same(const DrawList& list, const DrawList::Item& now, std::size_t index) const;
    void Remember(const DrawList& list, const DrawList::Item& now, std::size_t index);

    std::vector<DrawList::Item> m_items;  // the last frame's, in drawing order; only the first m_count live
    std::vector<Source> m_sources;
    std::vector<Vec2> m_points;  // the last frame's polygon points; its polygons index into it
    std::size_t m_count = 0;
};

}  // namespace engine
