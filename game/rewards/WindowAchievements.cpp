/*
 * Opens and closes the achievement list and keeps the home button's mark in step with the
 * achievement data. AchievementWindowViewed links the two: opening sets it, and Update, which
 * polls it, then hides the mark. Opening adds an entry to the back-key list and closing removes
 * the same one, so both must use kBackEntry.
 */
#include "game/rewards/WindowAchievements.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/AchievementData.h"
#include "game/core/ConstantsManager.h"
#include "game/rewards/AchievementManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"

namespace game {

WindowAchievements::WindowAchievements() {
    id = kDefaultId;
    isBlockingInputOnOpenAndClose = true;
}

void WindowAchievements::Awake() {
    // The first window to wake holds Instance; OnDestroy clears it only if it is still this one.
    if (!Instance) Instance = this;
    UIWindow::Awake();
}

void WindowAchievements::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    UIWindow::OnDestroy();
}

void WindowAchievements::Update() {
    UIWindow::Update();
    const AchievementManager* manager = AchievementManager::Instance;
    const bool announced = manager && manager->achievData && !manager->achievData->AchievementWindowViewed;
    // Comparing with the current state first means SetActive runs only on a change, not on every
    // update. Without a manager or its data the mark is hidden.
    if (ImgNotify && ImgNotify->ActiveSelf() != announced) ImgNotify->SetActive(announced);
}

void WindowAchievements::OpenAchievements() {
    if (UIControl* windows = UIControl::Instance()) windows->OpenWindow(ID());
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Add(kBackEntry);
    // In a vertical scroll a normalized position of 1 is the top, so the list starts at its first
    // entry each time.
    if (ScrollRectAchiev) ScrollRectAchiev->SetVerticalNormalizedPosition(1.0f);
    if (!soundClipChooseScript.empty() && AudioManager::IsOn(ConstantsManager::SOUND_KEY))
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundClipChooseScript, false);
    if (AchievementManager* manager = AchievementManager::Instance; manager && manager->achievData)
        manager->achievData->AchievementWindowViewed = true;
}

void WindowAchievements::CloseAchievements() {
    if (AchievementManager::Instance) AchievementManager::Instance->PlayIconIdle();
    if (UIControl* windows = UIControl::Instance()) windows->CloseWindow(ID());
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Remove(kBackEntry);
}

}  // namespace game
