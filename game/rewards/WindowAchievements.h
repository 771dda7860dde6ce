#pragma once

#include "game/ui/UIWindow.h"

#include <string>

namespace engine {
class GameObject;
class SkeletonGraphic;
class Image;
class ScrollRect;
}  // namespace engine

namespace game {

class AchievementControl;

/// The achievement list window ("Achievements"), opened by the home-screen achievements button; its
/// close button and the back key close it. The window manager switches its touch-blocking
/// image on while it is open. The button's mark shows while a reached tier has not been seen, and
/// the button's skeleton (the icon) plays the animations the achievement model chooses.
class WindowAchievements : public UIWindow {
public:
    static constexpr const char* kDefaultId = "Achievements";
    static constexpr const char* kBackEntry = "OpenAchievements";

    static inline WindowAchievements* Instance = nullptr;

    /// The icon, and the names of its animations.
    engine::SkeletonGraphic* SkeletonGraphic = nullptr;
    std::string AchievementsActiveAnim = "AchievementsActiveAnim";
    std::string AchievementsIdle = "AchievementsIdle";
    std::string AchievementsAlert = "AchievementsAlert";
    /// The sound of the button's tap; empty for none.
    std::string soundClipChooseScript = "Tap";
    engine::Image* neddedInterceptor = nullptr;
    engine::ScrollRect* ScrollRectAchiev = nullptr;
    /// The button's mark.
    engine::GameObject* ImgNotify = nullptr;
    game::AchievementControl* AchievementControl = nullptr;

    WindowAchievements();
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// The button's tap.
    void OpenAchievements();
    /// The close button and the back key.
    void CloseAchievements();
};

}  // namespace game
