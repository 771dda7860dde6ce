#pragma once

#include "game/ui/UIWindow.h"

namespace game {

/// A panel saying that no video is ready; code may open it by its id, its button closes it. It has no
/// back-key entry.
class WindowThereNoVideoToShow : public UIWindow {
public:
    static constexpr const char* kId = "ThereNoVideoToShow";

    WindowThereNoVideoToShow();

    void CloseWindowThereNoVideoToShow();
};

}  // namespace game
