#pragma once

#include "game/ui/EventList.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

/// The process-wide window event bus: eight named events, each a list of handlers. Names are matched
/// exactly (case-sensitive); a name that is not one of the eight is ignored silently. A notification
/// calls the handlers present when it began, in subscription order.
class EventManager_Window {
public:
    static inline const std::string OPEN_WINDOW = "OpenWindow";
    static inline const std::string CLOSE_WINDOW = "CloseWindow";
    static inline const std::string HOLD_WINDOW = "HoldWindow";
    static inline const std::string RESUME_WINDOW = "ResumeWindow";
    static inline const std::string WINDOW_OPENED = "WindowOpened";
    static inline const std::string WINDOW_CLOSED = "WindowClosed";
    static inline const std::string WINDOW_HOLDED = "WindowHolded";
    static inline const std::string WINDOW_RESUMED = "WindowResumed";

    static void Subscribe(std::string_view type, const EventHandler& handler);
    /// Removes the last subscription equal to `handler`.
    static void Unsubscribe(std::string_view type, const EventHandler& handler);
    static void Notify(EventHandler::Sender sender, const GameEventArgs& e);
    static void UnsubscribeAll();
    /// Handlers subscribed under `type` (0 for an unknown name).
    static std::size_t Count(std::string_view type);

private:
    static EventList* ListFor(std::string_view type);
    static std::array<EventList, 8>& Lists();
};

}  // namespace game
