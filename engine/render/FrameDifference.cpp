/*
 * Walks this frame's and the last frame's sorted items side by side and pairs those that are the
 * same, so unchanged items can be told from new ones. Compare steps over short added or removed
 * runs, which Skipped measures by trying Matches further on. Only after the walk does it overwrite
 * the stored copies through Remember, as the walk still reads them.
 */
#include "engine/render/FrameDifference.h"

#include <algorithm>

namespace engine {

void FrameDifference::Compare(const DrawList& list, std::span<const Source> sources,
                              std::vector<int>& previous) {
    const std::span<const DrawList::Item* const> sorted = list.Sorted();
    previous.assign(sorted.size(), kNew);
    std::size_t before = 0;  // the last frame's next item not yet passed
    for (std::size_t now = 0; now < sorted.size() && before < m_count; ++now) {
        if (!Matches(list, sources, now, before)) {
            // Example: A B C before, A X B C now. X matches nothing further on in the last frame,
            // but one item on in this frame B does, so added is 1 and previous becomes 0, kNew, 1,
            // 2.
            const std::size_t removed = Skipped(list, sources, now, before, false);
            const std::size_t added = Skipped(list, sources, now, before, true);
            if (removed == 0 && added == 0) {
                ++before;  // changed where it was
                continue;
            }
            // The shorter run wins and a tie counts as removed; items of this frame that are
            // stepped over keep kNew.
            if (removed != 0 && (added == 0 || removed <= added))
                before += removed;
            else
                now += added;
        }
        previous[now] = static_cast<int>(before++);
    }

    if (m_items.size() < sorted.size()) m_items.resize(sorted.size());
    m_sources.assign(sources.begin(), sources.end());
    m_points.clear();
    for (std::size_t i = 0; i < sorted.size(); ++i) Remember(list, *sorted[i], i);
    m_count = sorted.size();
}

bool FrameDifference::Matches(const DrawList& list, std::span<const Source> sources, std::size_t now,
                              std::size_t before) const {
    const std::span<const DrawList::Item* const> sorted = list.Sorted();
    // The bounds come first because Skipped probes past the ends of both frames.
    return now < sorted.size() && now < sources.size() && before < m_count &&
           sources[now] == m_sources[before] && Same(list, *sorted[now], before);
}

std::size_t FrameDifference::Skipped(const DrawList& list, std::span<const Source> sources, std::size_t now,
                                     std::size_t before, bool added) const {
    for (std::size_t run = 1; run <= kLookAhead; ++run)
        if (added ? Matches(list, sources, now + run, before) : Matches(list, sources, now, before + run))
            return run;
    return 0;
}

bool FrameDifference::Same(const DrawList& list, const DrawList::Item& now, std::size_t index) const {
    const DrawList::Item& before = m_items[index];
    if (now.layer != before.layer || now.order != before.order || !(now.clip == before.clip) ||
        now.text != before.text || now.shape.index() != before.shape.index())
        return false;
    const auto* polygon = std::get_if<DrawList::Polygon>(&now.shape);
    if (polygon == nullptr) return now.shape == before.shape;
    const auto& old = std::get<DrawList::Polygon>(before.shape);
    // Points are compared by value, since firstPoint counts in a different array for each frame.
    const std::span<const Vec2> points = list.Points(*polygon);
    return polygon->color == old.color && points.size() == old.pointCount &&
           std::equal(points.begin(), points.end(), m_points.begin() + old.firstPoint);
}

void FrameDifference::Remember(const DrawList& list, const DrawList::Item& now, std::size_t index) {
    DrawList::Item& kept = m_items[index];
    kept = now;
    if (auto* polygon = std::get_if<DrawList::Polygon>(&kept.shape)) {
        const std::span<const Vec2> points = list.Points(std::get<DrawList::Polygon>(now.shape));
        // The copied index counted in the list's own points; it must count in m_points, where Same
        // reads.
        polygon->firstPoint = static_cast<std::uint32_t>(m_points.size());
        polygon->pointCount = static_cast<std::uint32_t>(points.size());
        m_points.insert(m_points.end(), points.begin(), points.end());
    }
}

}  // namespace engine
