/*
 * Runs the settings panel and its button: opening and closing go through the back-key list, and
 * the catching calls switch the button off and on.
 */
#include "game/ui/WindowSettings.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/localization/WindowLanguage.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/ui/GoBackOneStep.h"

namespace game {

WindowSettings::WindowSettings() {
    id = kId;
}

void WindowSettings::Start() {
    // The first panel to start keeps the shared pointer; a later one leaves it alone.
    if (!Instance) Instance = this;
    if (InterfaceRegistration) InterfaceRegistration->RegisterStartCatching(this);
    currentButton = GetGameObject().Get<engine::Button>();
}

void WindowSettings::OnApplicationQuit() {
    if (InterfaceRegistration) InterfaceRegistration->UnregisterStartCatching(this);
}

void WindowSettings::OnDestroy() {
    // Only the panel that holds the pointer clears it, so destroying another one does not unset
    // it.
    if (Instance == this) Instance = nullptr;
    UIWindow::OnDestroy();
}

void WindowSettings::OpenSettings() {
    OpenRecording(kBackEntry);
}

void WindowSettings::CloseSettings() {
    CloseRemoving(kBackEntry);
    // The back-key entry serves as the sign that the language window is open; without it
    // CloseLanguage is not called.
    if (windowLanguage && GoBackOneStep::Instance &&
        GoBackOneStep::Instance->Contains(WindowLanguage::kBackEntry))
        windowLanguage->CloseLanguage();
}

void WindowSettings::StartCatching() {
    if (currentButton) currentButton->SetEnabled(false);
}

void WindowSettings::EndCatching() {
    if (currentButton) currentButton->SetEnabled(true);
}

}  // namespace game
