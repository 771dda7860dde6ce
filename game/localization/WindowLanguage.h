#pragma once

#include "game/ui/UIWindow.h"

namespace game {

/// The language list, "Language", opened from the settings panel; the back key closes it.
class WindowLanguage : public UIWindow {
public:
    static constexpr const char* kId = "Language";
    static constexpr const char* kBackEntry = "OpenWindowLanguage";

    WindowLanguage();

    void OpenLanguage();
    void CloseLanguage();
};

}  // namespace game
