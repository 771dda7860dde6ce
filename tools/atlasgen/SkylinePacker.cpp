/*
 * Packs rectangles by keeping the filled outline as segments ordered from left to right, which
 * together span the page width without gaps. Place asks RestingY how far along y a rectangle must
 * start at each segment, picks the best start and lets Raise rewrite the outline. Space below a
 * segment is given up, since the outline is the sole record of what is taken.
 */
#include "tools/atlasgen/SkylinePacker.h"

#include <algorithm>
#include <limits>

namespace tools {

SkylinePacker::SkylinePacker(int width, int height)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_skyline{{0, 0, m_width}} {}

std::optional<int> SkylinePacker::RestingY(std::size_t index, int width, int height) const {
    if (m_skyline[index].x + width > m_width) return std::nullopt;
    int y = 0;
    int covered = 0;
    // The loop needs no bound on i: the check above leaves at least `width` between this segment's
    // x and the page edge, and the segments fill that stretch.
    for (std::size_t i = index; covered < width; ++i) {
        y = std::max(y, m_skyline[i].y);
        covered += m_skyline[i].width;
    }
    if (y + height > m_height) return std::nullopt;
    return y;
}

std::optional<SkylinePacker::Rect> SkylinePacker::Place(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    std::optional<std::size_t> best;
    int bestTop = std::numeric_limits<int>::max();
    int bestWidth = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < m_skyline.size(); ++i) {
        const std::optional<int> y = RestingY(i, width, height);
        if (!y) continue;
        const int top = *y + height;
        if (top < bestTop || (top == bestTop && m_skyline[i].width < bestWidth)) {
            best = i;
            bestTop = top;
            bestWidth = m_skyline[i].width;
        }
    }
    if (!best) return std::nullopt;
    const Rect placed{m_skyline[*best].x, bestTop - height, width, height};
    Raise(*best, placed);
    m_usedHeight = std::max(m_usedHeight, bestTop);
    m_usedWidth = std::max(m_usedWidth, placed.x + width);
    return placed;
}

void SkylinePacker::Raise(std::size_t index, const Rect& placed) {
    m_skyline.insert(m_skyline.begin() + static_cast<std::ptrdiff_t>(index),
                     {placed.x, placed.y + placed.height, placed.width});
    // The segments now under the new one shrink from the left, and vanish when wholly covered.
    const int right = placed.x + placed.width;
    // With a new segment from 0 to 30 over old ones 0-20 and 20-60, the first is erased and the
    // second becomes 30-60. After an erase i stays, because the next segment has moved into its
    // place.
    for (std::size_t i = index + 1; i < m_skyline.size();) {
        Segment& segment = m_skyline[i];
        if (segment.x >= right) break;
        const int overlap = right - segment.x;
        if (overlap >= segment.width) {
            m_skyline.erase(m_skyline.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        segment.x += overlap;
        segment.width -= overlap;
        break;
    }
    // Neighbours at the same height merge, which keeps the outline short.
    for (std::size_t i = 0; i + 1 < m_skyline.size();) {
        // Staying on i after a merge lets a run of three or more equal heights collapse into one.
        if (m_skyline[i].y == m_skyline[i + 1].y) {
            m_skyline[i].width += m_skyline[i + 1].width;
            m_skyline.erase(m_skyline.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            ++i;
        }
    }
}

}  // namespace tools
