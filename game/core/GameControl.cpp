/*
 * Derives the horizontal bounds from the main camera once, in Awake, and shares them as static
 * values; without a camera they keep what they held.
 */
#include "game/core/GameControl.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/Rounding.h"

namespace game {

float GameControl::RoundToTenth(float value) {
    return static_cast<float>(Rounding::ToPlaces(value, 1));
}

void GameControl::Awake() {
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera) {
        engine::Log::Warning("GameControl: no main camera, screen bounds stay " +
                             std::to_string(BoundsScreen));
        return;
    }
    // Rounding comes before the offset is added: size 5 and aspect 0.5625 give 2.8125, so 2.8, and
    // with an offset of 0.6 the outer bound is 3.4.
    const float halfWidth = RoundToTenth(camera->orthographicSize * camera->Aspect());
    BoundsScreenWithoutOffset = halfWidth;
    BoundsScreen = halfWidth + Offset;
}

}  // namespace game
