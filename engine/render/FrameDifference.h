#pragma once

#include "engine/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Tells which items of a frame differ from the item at the same place in the drawing order of the frame
/// before. An item's pixels depend also on what a backend draws it from (a picture whose atlas page
/// arrived, a pixel image written again), so each item comes with a Source the backend fills in.
/// Steady frames allocate nothing: the copies of the last frame's items keep their storage.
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

    /// `sources[i]` belongs to `list.Sorted()[i]`. Fills `changed` (one flag per sorted item) and
    /// remembers this frame for the next call.
    void Compare(const DrawList& list, std::span<const Source> sources, std::vector<bool>& changed);
    /// Every item of the next frame counts as changed (the target was resized or lost).
    void Forget() { m_count = 0; }

private:
    bool Same(const DrawList& list, const DrawList::Item& now, std::size_t index) const;
    void Remember(const DrawList& list, const DrawList::Item& now, std::size_t index);

    std::vector<DrawList::Item> m_items;  // the last frame's, in drawing order; only the first m_count live
    std::vector<Source> m_sources;
    std::vector<Vec2> m_points;  // the last frame's polygon points; its polygons index into it
    std::size_t m_count = 0;
};

}  // namespace engine
