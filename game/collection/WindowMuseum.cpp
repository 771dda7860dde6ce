/*
 * Opens and closes the museum window, pairing each request with adding or removing the same back
 * entry and with setting or clearing OpenMuseum, the shared flag by which the new-species pop-up
 * chooses between describing a tile and announcing a catch.
 */
#include "game/collection/WindowMuseum.h"

#include "game/collection/MuseumButton.h"
#include "game/collection/MuseumControl.h"
#include "game/core/ConstantsManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"

namespace game {

WindowMuseum::WindowMuseum() {
    id = kDefaultId;
    isBlockingInputOnOpenAndClose = true;
}

void WindowMuseum::Awake() {
    UIWindow::Awake();
    if (!Instance) Instance = this;
}

void WindowMuseum::OnDestroy() {
    // A second window does not take over Instance in Awake, so its destruction must leave the
    // first one's pointer in place.
    if (Instance == this) Instance = nullptr;
    UIWindow::OnDestroy();
}

void WindowMuseum::OpenMuseumWindow() {
    if (UIControl* windows = UIControl::Instance()) windows->OpenWindow(ID());
    if (MuseumControl && MuseumControl->RegularFishBttn) MuseumControl->RegularFishBttn->DefaultStateButton();
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Add(kBackEntry);
    if (!soundClipChooseScript.empty() && AudioManager::IsOn(ConstantsManager::SOUND_KEY))
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundClipChooseScript, false);
    OpenMuseum = true;
}

void WindowMuseum::CloseMuseums() {
    if (MuseumControl) MuseumControl->CloseTabs();
    if (UIControl* windows = UIControl::Instance()) windows->CloseWindow(ID());
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Remove(kBackEntry);
    OpenMuseum = false;
}

}  // namespace game
