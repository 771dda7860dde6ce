#pragma once

#include "game/ui/EventHandler.h"

#include <algorithm>
#include <vector>

namespace game {

/// A notification with the semantics of a multicast event: handlers are called in the order they
/// were added, a handler may be added more than once, removing takes out the last equal one, and a
/// notification calls exactly the handlers present when it began.
class EventList {
public:
    void Add(const EventHandler& handler) { m_handlers.push_back(handler); }
    void Remove(const EventHandler& handler) {
        const auto last = std::find(m_handlers.rbegin(), m_handlers.rend(), handler);
        if (last != m_handlers.rend()) m_handlers.erase(std::next(last).base());
    }
    bool Empty() const { return m_handlers.empty(); }
    std::size_t Count() const { return m_handlers.size(); }
    void Clear() { m_handlers.clear(); }

    void Raise(EventHandler::Sender sender, const GameEventArgs& e) const {
        const std::vector<EventHandler> handlers = m_handlers;
        for (const EventHandler& handler : handlers) handler(sender, e);
    }

private:
    std::vector<EventHandler> m_handlers;
};

}  // namespace game
