#pragma once

#include "engine/render/BackgroundSelection.h"

#include <span>
#include <vector>

namespace engine {

/// Where a frame must be drawn again when the target keeps its pixels from the frame before (a window's
/// own surface): where items changed, both where they are now and where they were, as a few rectangles
/// of whole pixels. Only those rectangles are then drawn and shown.
///
/// An item drawn from scratch that reaches into a rectangle is taken in whole, the rectangle grown to
/// hold it: a picture cut at a different place can be sampled a pixel apart, and the cut would show as
/// a seam. Items copied 1:1 from a cached background need no such care. The choice depends on the
/// entries alone; the object keeps the last frame's areas and its working memory.
class FrameDamage {
public:
    using Area = BackgroundSelection::Area;
    using Entry = BackgroundSelection::Entry;

    /// Whole pixels: x and y are the top left, within the target.
    struct Rect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        bool operator==(const Rect&) const = default;
    };

    /// At most this many rectangles: each costs a pass over the items and a transfer to the screen.
    static constexpr std::size_t kMostRects = 12;

    /// The rectangles to draw this frame, for `entries` in drawing order on a `width` x `height` target.
    /// `previous[i]` is the index in the last frame of entry i when it is the same unchanged item (as
    /// FrameDifference tells), `fresh[i]` whether it is drawn from scratch, not copied from a cache. The
    /// whole target after Forget(), a new size, or when the changes cover most of it; none when nothing
    /// changed.
    std::span<const Rect> Find(std::span<const Entry> entries, std::span<const int> previous,
                               const std::vector<bool>& fresh, int width, int height);
    /// Whether the last Find() answered the whole target.
    bool Whole() const { return m_whole; }
    /// The next frame is drawn whole (the target's pixels were lost or never shown).
    void Forget() { m_forgotten = true; }

private:
    struct Box {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;

        bool Empty() const { return right <= left || bottom <= top; }
        long long Size() const;
        bool Overlaps(const Box& other) const;
        bool Contains(const Box& other) const;
        Box United(const Box& other) const;
    };

    Box Snapped(const Area& area) const;
    void Add(const Area& area);
    void CollectChanges(std::span<const Entry> entries, std::span<const int> previous);
    /// Grows and merges the boxes until every item drawn from scratch is wholly inside or outside them.
    void Settle(std::span<const Entry> entries, const std::vector<bool>& fresh);
    bool TakeInFreshItems(std::span<const Entry> entries, const std::vector<bool>& fresh);
    void Absorb();
    void Merge();
    std::span<const Rect> Answer();
    std::span<const Rect> AnswerWhole();

    std::vector<Area> m_last;     // the last frame's areas, in drawing order
    std::vector<bool> m_carried;  // per item of the last frame: still there, unchanged
    std::vector<Box> m_boxes;
    std::vector<Rect> m_rects;
    int m_width = 0;
    int m_height = 0;
    bool m_forgotten = true;
    bool m_whole = true;
};

}  // namespace engine
