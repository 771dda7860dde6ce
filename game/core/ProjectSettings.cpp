/*
 * Hands the configured pacing values to the platform once at start and marks its object
 * persistent; without a platform nothing is applied.
 */
#include "game/core/ProjectSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace game {

void ProjectSettings::Start() {
    GetGameObject().SetPersistent(true);
    if (engine::Platform* platform = GetScene().GetServices().platform) {
        platform->SetVSync(vSyncCount);
        platform->SetTargetFrameRate(targetFrameRate);
    }
}

}  // namespace game
