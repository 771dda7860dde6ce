#include "engine/render/BackgroundSelection.h"

namespace engine {

bool BackgroundSelection::Area::Overlaps(const Area& other) const {
    return !Empty() && !other.Empty() && left < other.right && other.left < right && top < other.bottom &&
           other.top < bottom;
}

void BackgroundSelection::Select(std::span<const Entry> entries, std::vector<bool>& cached) {
    cached.assign(entries.size(), false);
    // A still item under none of the live ones keeps its place in the order. Frames hold a few hundred
    // items, of which few move, so a plain list is quick enough.
    m_live.clear();
    m_live.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        bool under = entry.changed;
        for (std::size_t j = 0; j < m_live.size() && !under; ++j) under = m_live[j]->Overlaps(entry.area);
        if (under) {
            m_live.push_back(&entry.area);
        } else {
            cached[i] = true;
        }
    }
}

}  // namespace engine
