#pragma once

#include "game/ui/UIWindow.h"

namespace engine {
class Image;
}

namespace game {

/// The achievements window. The window manager switches its touch-blocking image on while it is the
/// window "Achievements" on top; the list screen itself comes with the achievements.
class WindowAchievements : public UIWindow {
public:
    static inline WindowAchievements* Instance = nullptr;

    engine::Image* neddedInterceptor = nullptr;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
