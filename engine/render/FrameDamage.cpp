#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Merging two rectangles is worth this many pixels drawn twice or for nothing: a rectangle of its own
// costs a pass over the items, a clip and a transfer to the screen.
constexpr long long kMergeSlack = 64 * 64;
// Boxes paired to find the best merges, at a cost that grows with the cube of their number.
constexpr std::size_t kMostPaired = 64;
// Beyond this share of the target one whole frame is cheaper than the pieces.
constexpr double kWholeShare = 0.7;

}  // namespace

long long FrameDamage::Box::Size() const {
    return Empty() ? 0 : static_cast<long long>(right - left) * (bottom - top);
}

bool FrameDamage::Box::Overlaps(const Box& other) const {
    return !Empty() && !other.Empty() && left < other.right && other.left < right && top < other.bottom &&
           other.top < bottom;
}

bool FrameDamage::Box::Contains(const Box& other) const {
    return left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom;
}

FrameDamage::Box FrameDamage::Box::United(const Box& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

std::span<const FrameDamage::Rect> FrameDamage::Find(std::span<const Entry> entries,
                                                     std::span<const int> previous,
                                                     const std::vector<bool>& fresh, int width, int height) {
    const bool whole = m_forgotten || width != m_width || height != m_height;
    m_forgotten = false;
    m_width = width;
    m_height = height;
    m_boxes.clear();
    if (!whole) CollectChanges(entries, previous);
    m_last.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) m_last[i] = entries[i].area;
    if (whole) return AnswerWhole();
    Settle(entries, fresh);
    long long covered = 0;
    for (const Box& box : m_boxes) covered += box.Size();
    if (static_cast<double>(covered) >=
        kWholeShare * static_cast<double>(width) * static_cast<double>(height))
        return AnswerWhole();
    return Answer();
}

FrameDamage::Box FrameDamage::Snapped(const Area& area) const {
    // Outwards to whole pixels, then within the target; the float bounds keep the int casts in range.
    const auto within = [](float value, int limit) {
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(limit)));
    };
    if (area.Empty()) return {};
    return {within(std::floor(area.left), m_width), within(std::floor(area.top), m_height),
            within(std::ceil(area.right), m_width), within(std::ceil(area.bottom), m_height)};
}

void FrameDamage::Add(const Area& area) {
    const Box box = Snapped(area);
    if (!box.Empty()) m_boxes.push_back(box);
}

void FrameDamage::CollectChanges(std::span<const Entry> entries, std::span<const int> previous) {
    m_carried.assign(m_last.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int before = i < previous.size() ? previous[i] : -1;
        if (!entries[i].changed && before >= 0 && static_cast<std::size_t>(before) < m_last.size()) {
            m_carried[static_cast<std::size_t>(before)] = true;
            continue;
        }
        Add(entries[i].area);
    }
    // The last frame's items gone or changed since leave their places to be drawn again.
    for (std::size_t i = 0; i < m_last.size(); ++i)
        if (!m_carried[i]) Add(m_last[i]);
}

void FrameDamage::Settle(std::span<const Entry> entries, const std::vector<bool>& fresh) {
    // Each round either grows a box or merges two, and boxes only grow within the target: it ends.
    do {
        Merge();
    } while (TakeInFreshItems(entries, fresh));
}

bool FrameDamage::TakeInFreshItems(std::span<const Entry> entries, const std::vector<bool>& fresh) {
    bool grown = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i >= fresh.size() || !fresh[i]) continue;
        const Box item = Snapped(entries[i].area);
        for (Box& box : m_boxes) {
            if (!box.Overlaps(item) || box.Contains(item)) continue;
            box = box.United(item);
            grown = true;
        }
    }
    return grown;
}

void FrameDamage::Absorb() {
    // One pass first: a box that overlaps one kept before goes into it. It costs a look at each kept box
    // where pairing costs a look at every pair, and a frame with much in motion brings hundreds.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const Box box = m_boxes[i];
        std::size_t into = 0;
        while (into < kept && !m_boxes[into].Overlaps(box)) ++into;
        if (into < kept)
            m_boxes[into] = m_boxes[into].United(box);
        else
            m_boxes[kept++] = box;
    }
    m_boxes.resize(kept);
}

void FrameDamage::Merge() {
    Absorb();
    // Beyond a few dozen places apart, pairing costs more than it saves: one box holds them all.
    if (m_boxes.size() > kMostPaired) {
        for (const Box& box : m_boxes) m_boxes.front() = m_boxes.front().United(box);
        m_boxes.resize(1);
    }
    // The pair whose common rectangle wastes the fewest pixels goes first; pairs are merged while that
    // waste is small or while there are too many rectangles.
    for (;;) {
        long long leastWaste = std::numeric_limits<long long>::max();
        std::size_t first = 0;
        std::size_t second = 0;
        for (std::size_t a = 0; a < m_boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < m_boxes.size(); ++b) {
                const Box& one = m_boxes[a];
                const Box& other = m_boxes[b];
                const Box common{std::max(one.left, other.left), std::max(one.top, other.top),
                                 std::min(one.right, other.right), std::min(one.bottom, other.bottom)};
                const long long waste =
                    one.United(other).Size() - (one.Size() + other.Size() - common.Size());
                if (waste < leastWaste) {
                    leastWaste = waste;
                    first = a;
                    second = b;
                }
            }
        }
        if (m_boxes.size() < 2 || (leastWaste > kMergeSlack && m_boxes.size() <= kMostRects)) return;
        m_boxes[first] = m_boxes[first].United(m_boxes[second]);
        m_boxes[second] = m_boxes.back();
        m_boxes.pop_back();
    }
}

std::span<const FrameDamage::Rect> FrameDamage::Answer() {
    m_whole = false;
    m_rects.clear();
    for (const Box& box : m_boxes)
        m_rects.push_back({box.left, box.top, box.right - box.left, box.bottom - box.top});
    return m_rects;
}

std::span<const FrameDamage::Rect> FrameDamage::AnswerWhole() {
    m_whole = true;
    m_rects.assign(1, {0, 0, m_width, m_height});
    return m_rects;
}

}  // namespace engine
