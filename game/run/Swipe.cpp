/*
 * Turns a touch into hook steering while the rod is moving and into an interface lock otherwise.
 * Both paths store the finger's world position when the touch begins and measure later moves
 * against it. Start caches what Update reads, including the sideways limit, which is taken from
 * GameControl just once.
 */
#include "game/run/Swipe.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DataManagerScript.h"
#include "game/core/GameControl.h"
#include "game/run/RodScript.h"
#include "game/ui/GoBackOneStep.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kTutorialReleaseDistance = 0.5f;
constexpr float kInterfaceLockDistance = 0.2f;

}  // namespace

void Swipe::Start() {
    if (DataManagerScript* manager = DataManagerScript::Instance()) gameData = &manager->GameData;
    cam = engine::Camera::Main(GetScene());
    rod = GetGameObject().Get<RodScript>();
    m_input = GetScene().GetServices().input;
    goBackOneStep = GoBackOneStep::Instance;
    swipeBounds = GameControl::BoundsScreen - GameControl::Offset;
}

void Swipe::Update() {
    if (!m_input || !cam || m_input->TouchCount() == 0) return;
    if (rod && rod->StartMovementRod)
        SwipeMouse();
    else if (!goBackOneStep || goBackOneStep->ActionsWindows.empty())
        CheckSwipeDistance();
}

engine::Vec2 Swipe::FingerWorld() const {
    return cam->CanvasToWorld(m_input->GetTouch().position);
}

void Swipe::SwipeMouse() {
    const engine::TouchPhase phase = m_input->GetTouch().phase;
    if (phase == engine::TouchPhase::Began) {
        startPosTouch = FingerWorld();
        // Kept together with the finger's start, so the drag is relative and the hook does not
        // jump to the finger.
        if (hookTs) startPosInUpdate = hookTs->Position();
        return;
    }
    if (phase != engine::TouchPhase::Moved || !hookTs) return;
    const float x = FingerWorld().x;
    // While the tutorial holds the rod without a direction, a drag of more than 0.5 units sends it
    // upwards; that move leaves the hook where it is.
    if (gameData && gameData->Tutorial && std::fabs(x - startPosTouch.x) > kTutorialReleaseDistance && rod &&
        rod->Direction == DirectionRod::WithoutDirection) {
        if (rod->TutorialSwipe) rod->TutorialSwipe->Stop();
        rod->Direction = DirectionRod::DirectionTop;
        if (rod->CursorSpriteRend) rod->CursorSpriteRend->GetGameObject().SetActive(false);
        return;
    }
    // With the hook at 1, a finger moved from 0 to 2 and a speed of 1.5, the target is 1 + 2 * 1.5
    // = 4, then cut to the bounds.
    const float hookX =
        std::clamp(startPosInUpdate.x + (x - startPosTouch.x) * SpeedTouch, -swipeBounds, swipeBounds);
    hookTs->SetPosition({hookX, hookTs->Position().y});
    if (rod) rod->PutLineOnHook();
}

void Swipe::CheckSwipeDistance() {
    switch (m_input->GetTouch().phase) {
        case engine::TouchPhase::Began:
            startPosTouch = FingerWorld();
            break;
        case engine::TouchPhase::Moved:
            if (std::fabs(FingerWorld().x - startPosTouch.x) > kInterfaceLockDistance)
                m_input->SetInterfaceEnabled(false);
            break;
        case engine::TouchPhase::Ended:
            // Runs on every lift, whether or not the drag went far enough to lock the interface.
            m_input->SetInterfaceEnabled(true);
            break;
        default:
            break;
    }
}

}  // namespace game
