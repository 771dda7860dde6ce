#include "game/rewards/WindowAchievements.h"

namespace game {

void WindowAchievements::Awake() {
    if (!Instance) Instance = this;
    UIWindow::Awake();
}

void WindowAchievements::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    UIWindow::OnDestroy();
}

}  // namespace game
