/*
 * Fills the new-species pop-up and moves it forward. When its window shows it, OnEnable copies the
 * list of new catches and UpdateDataInPopUpNewFish announces the first one whose species is not
 * yet marked; each PressAwesome asks for the next, until none is left and the pop-up closes. The
 * marks live in the per-kind arrays and outlast a showing, while the working copy is rebuilt at
 * each opening. With the museum open this path is blocked: ShowDescription fills the content and
 * PressAwesome closes it. Announcing needs the catalogue, so Start and OnEnable both ensure it.
 */
#include "game/collection/NewFishPopUpControl.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Awaiters.h"
#include "engine/ui/Text.h"
#include "game/collection/MuseumControl.h"
#include "game/collection/WindowMuseum.h"
#include "game/collection/WindowNewFish.h"
#include "game/localization/LocalizationManager.h"
#include "game/population/FishDataScript.h"
#include "game/population/GenerateFishControl.h"
#include "game/run/CheckCatch.h"
#include "game/run/WobboSkeletonAnim.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"
#include "game/ui/UIWindow.h"

#include <algorithm>

namespace game {
namespace {

/// The one place that asks whether the museum is open.
bool MuseumOpen() {
    return WindowMuseum::OpenMuseum;
}

/// One element per species: a kind listed twice would otherwise be announced twice, since the
/// announcement looks for the first element of an id that has not been shown.
std::vector<Data> OnePerSpecies(const std::vector<std::shared_ptr<FishDataScript>>& entries) {
    std::vector<Data> species;
    species.reserve(entries.size());
    for (const std::shared_ptr<FishDataScript>& entry : entries) {
        // Dropping null entries here lets the comparison below read the id of each stored element
        // without a check.
        if (!entry) continue;
        // Entries with ids 3, 5, 3 give two elements, 3 and 5, both starting as not shown.
        const bool known = std::any_of(species.begin(), species.end(), [&entry](const Data& data) {
            return data.FishDataScript->Id == entry->Id;
        });
        if (!known) species.push_back({entry, false});
    }
    return species;
}

}  // namespace

float NewFishPopUpControl::ContentScale(FishType type) {
    return type == FishType::TypeGarbage ? kRubbishScale : 1.0f;
}

void NewFishPopUpControl::SetCatalogue(const GenerateFishControl& spawner) {
    SetCatalogue(spawner.Catalogue(FishType::TypeRegular), spawner.Catalogue(FishType::TypeRare),
                 spawner.Catalogue(FishType::TypeGarbage));
}

void NewFishPopUpControl::SetCatalogue(const std::vector<std::shared_ptr<FishDataScript>>& regular,
                                       const std::vector<std::shared_ptr<FishDataScript>>& rare,
                                       const std::vector<std::shared_ptr<FishDataScript>>& rubbish) {
    // Replacing the arrays also resets their ObjectShown marks, so a call later in the launch
    // makes species already announced eligible again.
    DataRegularFishes = OnePerSpecies(regular);
    DataRareFishes = OnePerSpecies(rare);
    DataOceanRubbish = OnePerSpecies(rubbish);
}

void NewFishPopUpControl::Start() {
    EnsureCatalogue();
}

void NewFishPopUpControl::EnsureCatalogue() {
    // One filled array is enough to count as configured. This also keeps a repeated call from
    // rebuilding the arrays and losing their marks; without a spawner they stay empty and the next
    // call tries again.
    const bool configured =
        !DataRegularFishes.empty() || !DataRareFishes.empty() || !DataOceanRubbish.empty();
    if (!configured && GenerateFishControl::Instance) SetCatalogue(*GenerateFishControl::Instance);
}

void NewFishPopUpControl::OnEnable() {
    m_shown = UIWindow::ShownByItsWindow(GetGameObject());
    if (!m_shown || MuseumOpen()) return;
    // A content hidden at start-up is first shown before its own Start has run.
    EnsureCatalogue();
    // Rebuilt at every showing, so a species left over from an earlier run comes first.
    currentRegularData = CheckCatch ? CheckCatch->ListData : std::vector<std::shared_ptr<FishDataScript>>{};
    UpdateDataInPopUpNewFish();
}

void NewFishPopUpControl::OnDisable() {
    m_shown = false;
    // Empties the track the announcement plays on, since a museum description starts no animation
    // of its own to replace it.
    if (SkeletonGraphic) SkeletonGraphic->State().SetEmptyAnimation(kPictureTrack, 0.0f);
}

std::vector<Data>* NewFishPopUpControl::ArrayFor(FishType type) {
    switch (type) {
        case FishType::TypeRegular:
            return &DataRegularFishes;
        case FishType::TypeRare:
            return &DataRareFishes;
        case FishType::TypeGarbage:
            return &DataOceanRubbish;
        // Names no single array, so the result is null and the caller skips the entry.
        case FishType::TypeAll:
            break;
    }
    return nullptr;
}

void NewFishPopUpControl::UpdateDataInPopUpNewFish() {
    if (MuseumOpen()) return;
    for (auto entry = currentRegularData.begin(); entry != currentRegularData.end(); ++entry) {
        if (!*entry) continue;
        std::vector<Data>* species = ArrayFor((*entry)->Type);
        if (!species) continue;
        const int id = (*entry)->Id;
        // With regular ids 4, 4, 7 and nothing shown yet, the first call announces 4 and marks it;
        // the next passes over the second 4, whose element is now marked, and announces 7.
        const auto match = std::find_if(species->begin(), species->end(), [id](const Data& data) {
            return data.FishDataScript && data.FishDataScript->Id == id && !data.ObjectShown;
        });
        if (match == species->end()) continue;
        Fill(**entry, ContentScale((*entry)->Type));
        if (SkeletonGraphic) SkeletonGraphic->State().SetAnimation(kPictureTrack, kFishAnimation, false);
        match->ObjectShown = true;
        // Erasing invalidates the loop's iterator and may release the entry, so it comes after the
        // last use of both and the method returns at once. CheckCatch's own list is untouched; the
        // mark is what prevents a repeat at the next showing.
        currentRegularData.erase(entry);
        return;
    }
    // A window still opening ignores a close request: a showing with nothing to announce would stay up.
    const UIWindow* owner = UIWindow::OwningWindow(GetGameObject());
    if (owner && owner->CurrentWindowState() == WindowStates::OpenAnimation) {
        StartSequence(CloseOnceOpened(owner));
    } else {
        // Also taken when no owning window is found, as there is then no state to wait for.
        ClosePopup();
    }
    // Runs on both branches and does not wait for a delayed close.
    if (WobboSkeletonAnim::Instance) WobboSkeletonAnim::Instance->ShowPopupWobboWithoutArgs();
    initializeOnce = true;
}

void NewFishPopUpControl::Fill(const FishDataScript& entry, float scale) {
    if (FishContentRect) FishContentRect->GetTransform().SetLocalScale({scale, scale});
    if (Name) Name->text = LocalizationManager::GetTextByKey(entry.Name);
    if (Description) Description->text = LocalizationManager::GetTextByKey(entry.Description);
    if (!SkeletonGraphic) return;
    SkeletonGraphic->SetSkin(entry.SkinName);
    // A new skin does not by itself replace attachments already sitting on the slots; without this
    // reset, parts of the previous species could stay visible.
    SkeletonGraphic->GetSkeleton().SetSlotsToSetupPose();
    SkeletonGraphic->Refresh();
}

void NewFishPopUpControl::ShowDescription(const FishDataScript& entry) {
    // The explicit 1 overwrites the 0.7 that a rubbish announcement may have left on the content.
    Fill(entry, 1.0f);
}

void NewFishPopUpControl::PressAwesome() {
    if (MuseumOpen()) {
        ClosePopup();
        // Tapping a tile switched the tab buttons off, so they would stay unresponsive after the
        // close without this event.
        ActivateMuseumColliders();
    } else {
        UpdateDataInPopUpNewFish();
    }
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Remove(kBackEntry);
}

void NewFishPopUpControl::ClosePopup() {
    if (window) {
        // The assigned window closes under its own id, which a scene may have changed; the
        // fallback knows just the fixed one.
        window->CloseNewFishPopup();
    } else if (UIControl* windows = UIControl::Instance()) {
        windows->CloseWindow(WindowNewFish::kId);
    }
}

engine::Sequence NewFishPopUpControl::CloseOnceOpened(const UIWindow* owner) {
    // The owner is a raw pointer read again at each check, so it must stay alive until the opening
    // ends.
    co_await engine::Until([owner] { return owner->CurrentWindowState() != WindowStates::OpenAnimation; });
    ClosePopup();
}

void NewFishPopUpControl::ActivateMuseumColliders() {
    if (!MuseumControl::ActivateColliders.Empty()) MuseumControl::ActivateColliders.Invoke();
}

}  // namespace game
