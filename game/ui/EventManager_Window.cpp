/*
 * Routes each window event by name to one of eight handler lists shared by the whole process.
 * Subscribing, unsubscribing, notifying and counting all find their list through the same lookup,
 * which answers null for an unknown name.
 */
#include "game/ui/EventManager_Window.h"

namespace game {

std::array<EventList, 8>& EventManager_Window::Lists() {
    static std::array<EventList, 8> lists;
    return lists;
}

EventList* EventManager_Window::ListFor(std::string_view type) {
    // The position here is the index into `Lists()`, so both must keep the same length:
    // "CloseWindow" is at 1 and uses list 1.
    const std::string* names[] = {&OPEN_WINDOW,   &CLOSE_WINDOW,  &HOLD_WINDOW,   &RESUME_WINDOW,
                                  &WINDOW_OPENED, &WINDOW_CLOSED, &WINDOW_HOLDED, &WINDOW_RESUMED};
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (*names[i] == type) return &Lists()[i];
    return nullptr;
}

void EventManager_Window::Subscribe(std::string_view type, const EventHandler& handler) {
    if (EventList* list = ListFor(type)) list->Add(handler);
}

void EventManager_Window::Unsubscribe(std::string_view type, const EventHandler& handler) {
    if (EventList* list = ListFor(type)) list->Remove(handler);
}

void EventManager_Window::Notify(EventHandler::Sender sender, const GameEventArgs& e) {
    // The event's own `type` selects the list, and Raise works on a copy, so a handler may
    // subscribe or unsubscribe while being called.
    if (const EventList* list = ListFor(e.type)) list->Raise(sender, e);
}

void EventManager_Window::UnsubscribeAll() {
    for (EventList& list : Lists()) list.Clear();
}

std::size_t EventManager_Window::Count(std::string_view type) {
    const EventList* list = ListFor(type);
    return list ? list->Count() : 0;
}

}  // namespace game
