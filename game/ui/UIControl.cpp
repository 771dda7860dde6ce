/*
 * Turns open and close calls into events on the window bus and builds its view of the opened
 * windows from the reports that come back. A call does not touch openedWindows itself: a window
 * enters the list when it reports WINDOW_OPENED and leaves it on WINDOW_CLOSED. The same two
 * reports switch the colliders. Start makes the subscriptions that all of this depends on.
 */
#include "game/ui/UIControl.h"

#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/rewards/WindowAchievements.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/ui/EventManager_Window.h"
#include "game/ui/UIWindow.h"

#include <algorithm>

namespace game {

void UIControl::Start() {
    if (InterfaceRegistration) InterfaceRegistration->RegisterStartCatching(this);
    EventManager_Window::Subscribe(EventManager_Window::WINDOW_OPENED,
                                   EventHandler::Bind<&UIControl::Handler_WindowOpened>(*this));
    EventManager_Window::Subscribe(EventManager_Window::WINDOW_CLOSED,
                                   EventHandler::Bind<&UIControl::Handler_WindowClosed>(*this));
    m_subscribed = true;
}

void UIControl::OnApplicationQuit() {
    if (InterfaceRegistration) InterfaceRegistration->UnregisterStartCatching(this);
}

void UIControl::OnDestroy() {
    // The bus outlives the scene: a destroyed manager must not be called again.
    if (m_subscribed) {
        EventManager_Window::Unsubscribe(EventManager_Window::WINDOW_OPENED,
                                         EventHandler::Bind<&UIControl::Handler_WindowOpened>(*this));
        EventManager_Window::Unsubscribe(EventManager_Window::WINDOW_CLOSED,
                                         EventHandler::Bind<&UIControl::Handler_WindowClosed>(*this));
        m_subscribed = false;
    }
    MonoSingleton<UIControl>::OnDestroy();
}

void UIControl::StartCatching() {
    TurningOffColliders();
}

// The entry is stored before the event goes out, so a request made in answer to this one is listed
// after it. Any type other than OPEN_WINDOW is listed as a close.
void UIControl::Request(const std::string& type, const std::string& windowID, EventHandler::Sender sender) {
    m_requests.push_back((type == EventManager_Window::OPEN_WINDOW ? "open:" : "close:") + windowID);
    EventManager_Window::Notify(sender, GameEventArgs(type, StrParam(windowID)));
}

void UIControl::OpenWindow(const std::string& windowID) {
    Request(EventManager_Window::OPEN_WINDOW, windowID, this);
}
void UIControl::OpenWindow(const UIWindow& window) {
    Request(EventManager_Window::OPEN_WINDOW, window.ID(), this);
}
// The caller's sender travels with the event; a window still obeys it but logs a warning when the
// sender is not the manager.
void UIControl::OpenWindow(const std::string& windowID, EventHandler::Sender sender) {
    Request(EventManager_Window::OPEN_WINDOW, windowID, sender);
}
void UIControl::OpenWindow(const UIWindow& window, EventHandler::Sender sender) {
    Request(EventManager_Window::OPEN_WINDOW, window.ID(), sender);
}
void UIControl::CloseWindow(const std::string& windowID) {
    Request(EventManager_Window::CLOSE_WINDOW, windowID, this);
}
void UIControl::CloseWindow(const UIWindow& window) {
    Request(EventManager_Window::CLOSE_WINDOW, window.ID(), this);
}

// Follows the reports, not the requests: a window still playing its opening animation is not
// counted yet, and one playing its closing animation still is.
bool UIControl::IsOpenedWindow(const std::string& windowID) const {
    return std::any_of(openedWindows.begin(), openedWindows.end(),
                       [&windowID](const UIWindow* window) { return window->ID() == windowID; });
}

bool UIControl::IsTopWindow(const std::string& windowID) const {
    return currentOpenedWindow && currentOpenedWindow->ID() == windowID;
}

// Entries of the list are used without a null check, so it must hold only live colliders.
void UIControl::TurningOffColliders() {
    for (engine::Collider2D* collider : polygonColliderList) collider->SetEnabled(false);
}

void UIControl::TurningOnColliders() {
    for (engine::Collider2D* collider : polygonColliderList) collider->SetEnabled(true);
}

namespace {

constexpr const char* kAchievements = "Achievements";

// Does nothing for a null window, another window type or an unset interceptor.
void SetInterceptor(const UIWindow* window, bool enabled) {
    const auto* achievements = dynamic_cast<const WindowAchievements*>(window);
    if (achievements && achievements->neddedInterceptor) achievements->neddedInterceptor->SetEnabled(enabled);
}

}  // namespace

void UIControl::Handler_WindowOpened(EventHandler::Sender sender, const GameEventArgs& e) {
    // Only windows report their opening; anything else only switches the play field off.
    if (auto* window = const_cast<UIWindow*>(dynamic_cast<const UIWindow*>(sender))) {
        currentOpenedWindow = window;
        openedWindows.push_back(window);
        if (e.str == kAchievements) SetInterceptor(window, true);
    }
    TurningOffColliders();
}

// A window also reports closing when it first turns inactive, without having been opened, so its
// id may be missing from the list.
void UIControl::Handler_WindowClosed(EventHandler::Sender /*sender*/, const GameEventArgs& e) {
    const auto closed = std::find_if(openedWindows.begin(), openedWindows.end(),
                                     [&e](const UIWindow* window) { return window->ID() == e.str; });
    if (closed != openedWindows.end()) openedWindows.erase(closed);
    // Must run before the top window is replaced below, because it acts on the window that was on
    // top until now.
    if (currentOpenedWindow && e.str == kAchievements) SetInterceptor(currentOpenedWindow, false);
    if (openedWindows.empty()) {
        currentOpenedWindow = nullptr;
        TurningOnColliders();
    } else {
        // With A and then B opened, closing B makes A the top window, while closing A leaves B on
        // top.
        currentOpenedWindow = openedWindows.back();
    }
}

}  // namespace game
