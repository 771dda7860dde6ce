/*
 * Runs the loading screen as a sequence that requests the game scene, then refreshes the progress
 * bar once per frame until the loader reports the switch as due. A load that cannot begin is
 * logged and ends the sequence.
 */
#include "game/ui/SplashFadeOutController.h"

#include "engine/app/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Awaiters.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace game {

void SplashFadeOutController::Start() {
    StartSequence(LoadGameScene());
}

void SplashFadeOutController::FadeInLogo() {
    if (!Logo) return;
    engine::Image& logo = *Logo;
    engine::Tweener::Of(GetScene())
        .Float(logo.GetGameObject(), 0.0f, 255.0f, kLogoFadeSeconds,
               [&logo](float alpha) { logo.color.a = static_cast<std::uint8_t>(alpha); });
}

engine::Sequence SplashFadeOutController::LoadGameScene() {
    co_await engine::NextFrame();
    engine::SceneLoader* loader = GetScene().GetServices().sceneLoader;
    if (!loader || !loader->LoadAsync(kGameScene)) {
        engine::Log::Error("loading screen: the game scene cannot be loaded");
        co_return;
    }
    for (;;) {
        if (ProgressBar)
            ProgressBar->fillAmount = std::clamp(loader->Progress() / kProgressAtSwitch, 0.0f, 1.0f);
        // Tested after the bar is updated, so the last progress is still shown.
        if (loader->SwitchDue()) co_return;
        co_await engine::NextFrame();
    }
}

}  // namespace game
