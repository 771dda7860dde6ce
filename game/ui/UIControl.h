#pragma once

#include "game/core/MonoSingleton.h"

#include <string>
#include <vector>

namespace game {

/// The window manager: components ask it to open or close a window by id, and it passes the request
/// to the windows over the window event bus. (The list of opened windows and the play-field targets it
/// switches arrive with the windows themselves.)
class UIControl : public MonoSingleton<UIControl> {
public:
    static constexpr const char* kTypeName = "UIControl";

    void OpenWindow(const std::string& id);
    void CloseWindow(const std::string& id);

    /// Every request made, oldest first, as "open:<id>" or "close:<id>" (for scripts and tests).
    const std::vector<std::string>& Requests() const { return m_requests; }

private:
    std::vector<std::string> m_requests;
};

}  // namespace game
