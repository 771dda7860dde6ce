/*
 * Opens and closes the quit alert through the window manager, and on quitting writes the session
 * time to the settings before it asks the platform to end the application.
 */
#include "game/ui/WindowAlertToQuitTheGame.h"

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "game/core/CultureDateTime.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"

namespace game {

void WindowAlertToQuitTheGame::OpenWindowAlertToQuitTheGame() {
    if (UIControl* windows = UIControl::Instance()) windows->OpenWindow(ID());
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Add("OpenAlertToQuitTheGame");
}

void WindowAlertToQuitTheGame::QuitTheGame() {
    engine::Services& services = GetScene().GetServices();
    // Storing the time needs both services; without either one the quit request below still goes
    // out.
    if (services.settings && services.clock) {
        // The form the offline earnings read back.
        services.settings->SetString(
            "LastSession",
            CultureDateTime::Format(services.clock->LocalNow(), CultureDateTime::DeviceTag(GetScene())));
        // Saved before the quit request, so the stored time does not depend on what still runs
        // once the application is ending.
        services.settings->Save();
    }
    if (services.platform) services.platform->RequestQuit();
}

void WindowAlertToQuitTheGame::CloseWindowAlertToQuitTheGame() {
    if (UIControl* windows = UIControl::Instance()) windows->CloseWindow(ID());
}

}  // namespace game
