/*
 * Puts static values shared by the run, the economy, the population and the interface back to a
 * starting value, by plain assignment or through the owning class's reset function. Statics
 * outlive a scene, so a second scene in one process would otherwise begin with the first one's
 * counts and flags.
 */
#include "game/scene/ClassWideState.h"

#include "game/collection/WindowMuseum.h"
#include "game/core/DataManagerScript.h"
#include "game/core/GameControl.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/economy/WindowOfflineEarning.h"
#include "game/localization/LocalizationManager.h"
#include "game/population/GenerateFishControl.h"
#include "game/population/GenerateSections.h"
#include "game/run/CheckCatch.h"
#include "game/run/PlayButton.h"
#include "game/run/RodScript.h"
#include "game/services/CheckInternetConnection.h"
#include "game/ui/MusicToggleController.h"
#include "game/ui/SoundToggleController.h"
#include "game/ui/WindowRateUs.h"

namespace game {

void ClassWideState::ResetForNewScene() {
    RodScript::ResetStatics();
    // Public statics are assigned one by one, so a new static of this kind needs its own line
    // here.
    CheckCatch::AmountCaught = 0;
    PlayButton::NumberOfThrow = 0;
    PlayButton::TapToPlay = false;
    GameControl::BoundsScreen = 0.0f;
    GameControl::BoundsScreenWithoutOffset = 0.0f;
    // Values of an earlier scene's sections and spawner would point into freed objects.
    GenerateSections::ResetClassState();
    GenerateFishControl::ResetClassState();
    UpgradeButtonsControl::AllOfUpdates = 0;
    WindowOfflineEarning::CurrentOfflineEarning = 0.0;
    LocalizationManager::ResetClassState();
    CheckInternetConnection::ResetClassState();
    WindowMuseum::OpenMuseum = false;
    DataManagerScript::DataDestroy = false;
    SoundToggleController::ResetClassState();
    MusicToggleController::ResetClassState();
    // Otherwise an address recorded in an earlier scene would still read as the last one opened.
    WindowRateUs::LastOpenedUrl.clear();
}

}  // namespace game
