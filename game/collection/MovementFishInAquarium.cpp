/*
 * Moves the fish of an open tile back and forth and starts its swim animation. Start sets the
 * bounds and a random facing, OnEnable picks a random place, and Update steps the fish; the
 * skeleton's horizontal scale is the only record of its direction.
 */
#include "game/collection/MovementFishInAquarium.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Awaiters.h"
#include "engine/ui/UIRect.h"
#include "game/collection/AquariumControl.h"

namespace game {

bool MovementFishInAquarium::TileOpen() const {
    return CurrentAquarium && CurrentAquarium->isOpen;
}

float& MovementFishInAquarium::Facing() {
    return skeletonAnimation->GetSkeleton().scaleX;
}

void MovementFishInAquarium::Start() {
    // A tile 400 wide gives 400 * 0.5 - 140 = 60, so the fish turns after passing -60 or 60.
    if (CurrentAquarium)
        boundsAquarium =
            CurrentAquarium->GetWidthAquarium() * 0.5f - static_cast<float>(unnecessaryPartInAquarium);
    if (skeletonAnimation) Facing() = GetScene().GetRandom().Value() < 0.5f ? -1.0f : 1.0f;
}

void MovementFishInAquarium::OnEnable() {
    if (!TileOpen() || !selfRect || !skeletonAnimation) return;
    engine::Random& random = GetScene().GetRandom();
    selfRect->position = {random.Range(-boundsAquarium, boundsAquarium), 0.0f};
    skeletonAnimation->GetSkeleton().color = engine::Color::White();
    pauseTime = random.Range(0.0f, kMaxPause);
    StartSequence(SwimAfterPause());
}

engine::Sequence MovementFishInAquarium::SwimAfterPause() {
    // Only the animation waits; Update moves the fish meanwhile.
    co_await engine::Seconds(pauseTime);
    skeletonAnimation->State().SetAnimation(kSwimTrack, kSwimAnimation, true);
}

void MovementFishInAquarium::Update() {
    if (TileOpen()) StartMovementFish(GetScene().GetTime().DeltaTime());
}

void MovementFishInAquarium::StartMovementFish(float deltaTime) {
    if (!selfRect || !skeletonAnimation) return;
    float& x = selfRect->position.x;
    float& facing = Facing();
    const float step = static_cast<float>(speedFish) * deltaTime;
    // The facing at the start of the step decides its direction, so the turning step still goes on.
    if (facing != 1.0f) {
        // At x = 60.5 with a bound of 60 and a step of 1, the fish is put at 60, turned, and still
        // moves to 61; the next step takes it left.
        if (x > boundsAquarium) {
            x = boundsAquarium;
            facing = 1.0f;
        }
        x += step;
    } else {
        if (x < -boundsAquarium) {
            x = -boundsAquarium;
            facing = -1.0f;
        }
        x -= step;
    }
}

}  // namespace game
