/*
 * Runs the daily gift window and the button that opens it. OpenDaily chooses between the gift
 * window and the no-connection notice, and refreshes the day buttons before showing them. The
 * start of a cast disables the button through the registered listener, and it stays disabled until
 * EndCatching is called.
 */
#include "game/rewards/WindowDaily.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/rewards/DailyGiftControl.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/services/CheckInternetConnection.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"
#include "game/ui/WindowAttention.h"

namespace game {

WindowDaily::WindowDaily() {
    id = kId;
}

void WindowDaily::Start() {
    if (!Instance) Instance = this;
    // Only the start of a cast is registered for here; EndCatching has to be called directly.
    if (TestInterfaceRegistration) TestInterfaceRegistration->RegisterStartCatching(this);
    currentButton = GetGameObject().Get<engine::Button>();
}

void WindowDaily::OnApplicationQuit() {
    if (TestInterfaceRegistration) TestInterfaceRegistration->UnregisterStartCatching(this);
}

void WindowDaily::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    UIWindow::OnDestroy();
}

void WindowDaily::OpenDaily() {
    if (!CheckInternetConnection::IsConnectionAvailable) {
        if (UIControl* windows = UIControl::Instance()) windows->OpenWindow(WindowAttention::kId);
        // The notice's own back entry is recorded, not this window's, because the notice is what
        // has opened.
        if (GoBackOneStep::Instance) GoBackOneStep::Instance->Add(WindowAttention::kBackEntry);
        return;
    }
    // The refresh comes before opening, so the window does not appear with the previous state of
    // the day buttons.
    if (dailyGiftControl) dailyGiftControl->ChangeInteractableButtons();
    OpenRecording(kBackEntry);
}

void WindowDaily::CloseDaily() {
    CloseRemoving(kBackEntry);
}

void WindowDaily::StartCatching() {
    if (currentButton) currentButton->SetEnabled(false);
}

void WindowDaily::EndCatching() {
    if (currentButton) currentButton->SetEnabled(true);
}

}  // namespace game
