#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Camera;
class Input;
class Transform;
}  // namespace engine

namespace game {

class GameDataScript;
class GoBackOneStep;
class RodScript;

/// Steers the hook sideways during a run: the hook follows the finger's horizontal movement from where
/// the touch began, scaled by `SpeedTouch` and kept within the view. It also ends the tutorial's wait at
/// the bottom on the first drag, and between runs a sideways drag switches interface input off until the
/// finger lifts, so that a swipe does not press buttons.
class Swipe : public engine::Component {
public:
    GameDataScript* gameData = nullptr;
    RodScript* rod = nullptr;
    const engine::Camera* cam = nullptr;
    engine::Vec2 startPosTouch;
    engine::Vec2 startPosInUpdate;
    float swipeBounds = 0.0f;
    engine::Transform* hookTs = nullptr;
    float SpeedTouch = 1.5f;

    /// Its back-key list is non-empty while a window is open; swipes between runs then do nothing.
    GoBackOneStep* goBackOneStep = nullptr;

    void Start() override;
    void Update() override;

    void SwipeMouse();
    void CheckSwipeDistance();

private:
    engine::Vec2 FingerWorld() const;
    engine::Input* m_input = nullptr;
};

}  // namespace game
