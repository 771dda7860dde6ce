/*
 * Opens and closes the rate-us panel together with its back-key entry, and sends the player to the
 * store page, or to the no-connection notice when offline; the result of that choice decides
 * whether the panel closes.
 */
#include "game/ui/WindowRateUs.h"

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/core/ConstantsManager.h"
#include "game/services/CheckInternetConnection.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"
#include "game/ui/WindowNoInternetConnection.h"

namespace game {

WindowRateUs::WindowRateUs() {
    id = kId;
}

void WindowRateUs::OpenRateUs() {
    OpenRecording(kBackEntry);
}

void WindowRateUs::CloseRateUs() {
    CloseRemoving(kBackEntry);
}

void WindowRateUs::RateUs() {
    // On false the panel and its back-key entry both stay, beneath the notice.
    if (OpenStorePage()) CloseRateUs();
}

bool WindowRateUs::OpenStorePage() {
    if (!CheckInternetConnection::IsConnectionAvailable) {
        if (UIControl* windows = UIControl::Instance()) windows->OpenWindow(WindowNoInternetConnection::kId);
        if (GoBackOneStep::Instance) GoBackOneStep::Instance->Add(kOfflineBackEntry);
        return false;
    }
    // Recorded before the platform is looked up, so it is set even when there is no scene or
    // platform to open the page.
    LastOpenedUrl = ConstantsManager::StoreUrl;
    // The method is static and has no object of its own to reach a scene through, so it asks for
    // the current one.
    engine::Scene* scene = engine::Scene::Current();
    if (engine::Platform* platform = scene ? scene->GetServices().platform : nullptr)
        platform->OpenUrl(ConstantsManager::StoreUrl);
    return true;
}

}  // namespace game
