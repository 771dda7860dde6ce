/*
 * Decides when the cast button can be pressed and moves the bobber and the tutorial cursor along
 * with the run. Start registers for both run notifications and enables the button after a delay.
 * Until the cast, Update ties the button to the upgrade animations; StartCatching then sets
 * TapToPlay, which makes Update leave the button locked.
 */
#include "game/run/PlayButton.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/sequence/Awaiters.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/DataManagerScript.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/run/TestInterfaceRegistration.h"

namespace game {
namespace {

constexpr int kIdleTrack = 0;
constexpr int kTapTrack = 1;
constexpr const char* kCursorClip = "CursorTipPlay";

// A missing player counts as not playing, so an unassigned animation cannot block the cast.
bool Playing(const engine::ClipPlayer* clips) {
    return clips && clips->IsPlaying();
}

}  // namespace

void PlayButton::Start() {
    if (DataManagerScript* manager = DataManagerScript::Instance()) gameData = &manager->GameData;
    if (InterfaceRegistration) {
        InterfaceRegistration->RegisterStartCatching(this);
        InterfaceRegistration->RegisterEndCatching(this);
    }
    currentButton = GetGameObject().Get<engine::Button>();
    StartSequence(EnableAfterDelay());
    if (gameData && gameData->Tutorial) {
        if (CursorTip) CursorTip->GetGameObject().SetActive(true);
        if (CursorTipAnim) CursorTipAnim->Play(kCursorClip);
    }
}

engine::Sequence PlayButton::EnableAfterDelay() {
    co_await engine::Seconds(1.0);
    if (currentButton) currentButton->SetEnabled(true);
}

bool PlayButton::UpgradeAnimationPlaying() const {
    if (!UpgradeButtons) return false;
    return Playing(UpgradeButtons->FishingLineArray.AnimButton) ||
           Playing(UpgradeButtons->HookArray.AnimButton) || Playing(UpgradeButtons->OfflineArray.AnimButton);
}

void PlayButton::Update() {
    // Once a cast is under way, writing interactable here would undo the lock set in
    // StartCatching.
    if (TapToPlay || !currentButton) return;
    currentButton->interactable = !UpgradeAnimationPlaying();
}

void PlayButton::OnApplicationQuit() {
    if (!InterfaceRegistration) return;
    InterfaceRegistration->UnregisterStartCatching(this);
    InterfaceRegistration->UnregisterEndCatching(this);
}

void PlayButton::StartCatching() {
    TapToPlay = true;
    if (bobber) {
        // Idle and tap use separate tracks, so the old one is cleared by hand on each change.
        bobber->State().ClearTrack(kIdleTrack);
        bobber->State().SetAnimation(kTapTrack, BobberTap, false);
    }
    if (currentButton) currentButton->interactable = false;
    NumberOfThrow += 1;
    if (gameData && gameData->Tutorial) {
        if (CursorTipAnim) CursorTipAnim->Stop();
        if (CursorTip) CursorTip->GetGameObject().SetActive(false);
    }
}

// Restores the bobber's idle loop and nothing else: TapToPlay stays set, so the end of the run
// does not unlock the button.
void PlayButton::EndCatching() {
    if (!bobber) return;
    bobber->State().ClearTrack(kTapTrack);
    bobber->State().SetAnimation(kIdleTrack, BobberIdle, true);
}

}  // namespace game
