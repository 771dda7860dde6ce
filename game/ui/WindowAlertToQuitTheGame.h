#pragma once

#include "game/ui/UIWindow.h"

namespace game {

/// The quit alert, opened by the back key: quitting stores the time of the last session, saves the
/// settings and ends the application; cancelling closes it.
class WindowAlertToQuitTheGame : public UIWindow {
public:
    void OpenWindowAlertToQuitTheGame();
    void QuitTheGame();
    void CloseWindowAlertToQuitTheGame();
};

}  // namespace game
