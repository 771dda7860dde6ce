#include "game/ui/UIControl.h"

#include "game/ui/EventManager_Window.h"

namespace game {

void UIControl::OpenWindow(const std::string& id) {
    m_requests.push_back("open:" + id);
    EventManager_Window::Notify(this, GameEventArgs(EventManager_Window::OPEN_WINDOW, StrParam(id)));
}

void UIControl::CloseWindow(const std::string& id) {
    m_requests.push_back("close:" + id);
    EventManager_Window::Notify(this, GameEventArgs(EventManager_Window::CLOSE_WINDOW, StrParam(id)));
}

}  // namespace game
