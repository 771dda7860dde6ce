#include "game/core/GameControl.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

float GameControl::RoundToTenth(float value) {
    // nearbyint rounds halves to even under the default rounding mode; the product is exact for
    // the halves that matter (x.x5 values representable in binary, such as 2.25).
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

void GameControl::Awake() {
    const engine::Camera* camera = GetScene().MainCamera();
    if (!camera) {
        engine::Log::Warning("GameControl: no main camera, screen bounds stay " + std::to_string(BoundsScreen));
        return;
    }
    const float halfWidth = RoundToTenth(camera->orthographicSize * camera->Aspect());
    BoundsScreenWithoutOffset = halfWidth;
    BoundsScreen = halfWidth + Offset;
}

}  // namespace game
