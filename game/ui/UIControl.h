#pragma once

#include "game/core/MonoSingleton.h"
#include "game/run/IStartCatchingListener.h"
#include "game/ui/EventHandler.h"

#include <string>
#include <vector>

namespace engine {
class Collider2D;
}

namespace game {

class TestInterfaceRegistration;
class UIWindow;

/// The window manager: components open and close windows by id through it, and it passes the
/// requests to the windows over the window bus. From the windows' reports it keeps the opened windows
/// (newest last) and the top one, and keeps the play field's tap targets off while any window is open
/// or a cast runs.
class UIControl : public MonoSingleton<UIControl>, public IStartCatсhingListener {
public:
    static constexpr const char* kTypeName = "UIControl";

    UIWindow* currentOpenedWindow = nullptr;
    std::vector<UIWindow*> openedWindows;
    std::vector<engine::Collider2D*> polygonColliderList;
    TestInterfaceRegistration* InterfaceRegistration = nullptr;

    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void StartCatching() override;

    void OpenWindow(const std::string& windowID);
    void OpenWindow(const UIWindow& window);
    void OpenWindow(const std::string& windowID, EventHandler::Sender sender);
    void OpenWindow(const UIWindow& window, EventHandler::Sender sender);
    void CloseWindow(const std::string& windowID);
    void CloseWindow(const UIWindow& window);

    bool IsOpenedWindow(const std::string& windowID) const;
    bool IsTopWindow(const std::string& windowID) const;
    void TurningOffColliders();
    void TurningOnColliders();

    void Handler_WindowOpened(EventHandler::Sender sender, const GameEventArgs& e);
    void Handler_WindowClosed(EventHandler::Sender sender, const GameEventArgs& e);

    /// Every request made, oldest first, as "open:<id>" or "close:<id>" (for scripts and tests).
    const std::vector<std::string>& Requests() const { return m_requests; }

private:
    void Request(const std::string& type, const std::string& windowID, EventHandler::Sender sender);

    std::vector<std::string> m_requests;
    bool m_subscribed = false;
};

}  // namespace game
