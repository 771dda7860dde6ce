#pragma once

#include "game/ui/GameEventArgs.h"

#include <functional>

namespace engine {
class Component;
}

namespace game {

/// A handler of (sender, GameEventArgs) bound to a receiving object and one of its methods. Two
/// handlers are equal when they have the same receiver and the same method, so a handler built anew
/// from the same pair unsubscribes the earlier one.
class EventHandler {
public:
    /// Senders are components (windows, the manager, the upgrade lines), so receivers can tell who asks.
    using Sender = const engine::Component*;

    template <auto Method, typename Receiver>
    static EventHandler Bind(Receiver& receiver) {
        EventHandler handler;
        handler.m_receiver = &receiver;
        handler.m_method = &Thunk<Method, Receiver>;
        return handler;
    }

    void operator()(Sender sender, const GameEventArgs& e) const { m_method(m_receiver, sender, e); }
    bool operator==(const EventHandler& other) const {
        return m_receiver == other.m_receiver && m_method == other.m_method;
    }
    const void* Receiver() const { return m_receiver; }

private:
    using Call = void (*)(void*, Sender, const GameEventArgs&);

    template <auto Method, typename Receiver>
    static void Thunk(void* receiver, Sender sender, const GameEventArgs& e) {
        (static_cast<Receiver*>(receiver)->*Method)(sender, e);
    }

    void* m_receiver = nullptr;
    Call m_method = nullptr;
};

}  // namespace game
