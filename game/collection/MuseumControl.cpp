/*
 * Keeps the museum's tabs, tiles and icon in step with what has been caught and what the player
 * has looked at. LoadDataMuseum restores that picture from the game record, EndCatching adds new
 * catches to it, and SelectTab and CloseTabs take away the marks of what was seen. The viewed
 * flags are shared with the tiles, which set them once a scroll request has been handled;
 * SaveFlags copies them back to the record. RepeatAlertAnim drives the icon, and a sequence begun
 * in Start keeps checking it.
 */
#include "game/collection/MuseumControl.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Awaiters.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/collection/AquariumControl.h"
#include "game/collection/MuseumButton.h"
#include "game/collection/WindowMuseum.h"
#include "game/core/DataManagerScript.h"
#include "game/run/CheckCatch.h"
#include "game/run/TestInterfaceRegistration.h"

#include <algorithm>

namespace game {
namespace {

// The icon's tracks: the looping state, the alert over it, and the idle pose.
constexpr int kStateTrack = 0;
constexpr int kAlertTrack = 1;
constexpr int kIdleTrack = 2;

}  // namespace

const char* MuseumControl::TabName(MuseumClickState state) {
    switch (state) {
        case MuseumClickState::Regular:
            return "regular";
        case MuseumClickState::Rare:
            return "rare";
        case MuseumClickState::OceanRubbish:
            return "rubbish";
    }
    return "regular";
}

// Returns a reference, so that AquariumControl can set the very flag that EndCatching clears; a
// copy would lose the change.
bool& MuseumControl::ViewedFlag(MuseumClickState state) {
    switch (state) {
        case MuseumClickState::Rare:
            return IsTheRareFishViewed;
        case MuseumClickState::OceanRubbish:
            return IsTheRubbishFishViewed;
        case MuseumClickState::Regular:
            break;
    }
    return IsTheRegularFishViewed;
}

// The Tab is a fresh value, but its pointers lead to the control's own lists and flags, so changes
// made through them last.
MuseumControl::Tab MuseumControl::TabOf(MuseumClickState state) {
    switch (state) {
        case MuseumClickState::Rare:
            return {state, RareFishBttn, RareScroll, RareObj, &ListRareAqua, &ViewedFlag(state)};
        case MuseumClickState::OceanRubbish:
            return {state, OceanRubbishBttn, OceanScroll, RubbishObj, &ListOceanRubbish, &ViewedFlag(state)};
        case MuseumClickState::Regular:
            break;
    }
    return {state, RegularFishBttn, RegularScroll, RegularObj, &ListRegularAqua, &ViewedFlag(state)};
}

// Without a game record the result can be null; callers that dereference it check m_gameData
// first.
std::vector<int>* MuseumControl::CaughtIds(MuseumClickState state) const {
    // The catch detection holds the record's own lists; the record is the fallback without it.
    switch (state) {
        case MuseumClickState::Rare:
            if (CheckCatch && CheckCatch->IdRareFishes) return CheckCatch->IdRareFishes;
            return m_gameData ? &m_gameData->RareId : nullptr;
        case MuseumClickState::OceanRubbish:
            if (CheckCatch && CheckCatch->IdOceanRubbish) return CheckCatch->IdOceanRubbish;
            return m_gameData ? &m_gameData->RubbishId : nullptr;
        case MuseumClickState::Regular:
            break;
    }
    if (CheckCatch && CheckCatch->IdRegularFishes) return CheckCatch->IdRegularFishes;
    return m_gameData ? &m_gameData->RegularId : nullptr;
}

std::vector<int>* MuseumControl::NotViewedIds(MuseumClickState state) const {
    if (!m_gameData) return nullptr;
    switch (state) {
        case MuseumClickState::Rare:
            return &m_gameData->RareFishNotViewed;
        case MuseumClickState::OceanRubbish:
            return &m_gameData->RubbishNotViewed;
        case MuseumClickState::Regular:
            break;
    }
    return &m_gameData->RegularFishNotViewed;
}

void MuseumControl::ResetClassState() {
    IsTheRegularFishViewed = IsTheRareFishViewed = IsTheRubbishFishViewed = true;
}

void MuseumControl::Awake() {
    Subscribe(true);
    I = this;
    museumSwitchButtons.clear();
    for (MuseumButton* button : {RegularFishBttn, RareFishBttn, OceanRubbishBttn})
        museumSwitchButtons.push_back(button ? button->GetGameObject().Get<engine::Button>() : nullptr);
    // The two events are shared by the class, so listeners left by an earlier museum are dropped
    // before this one adds its own.
    ActivateColliders.Clear();
    DeActivateColliders.Clear();
    m_activateListener = ActivateColliders.Add([this] { TurnOnColliders(); });
    m_deactivateListener = DeActivateColliders.Add([this] { TurnOffColliders(); });
}

void MuseumControl::Subscribe(bool subscribe) {
    if (InterfaceRegistration) {
        if (subscribe) {
            InterfaceRegistration->RegisterEndCatching(this);
        } else {
            InterfaceRegistration->UnregisterEndCatching(this);
        }
    }
    // An action is known by its target and method name, so adding and removing must use the same
    // name; otherwise the button would keep a callback into this object.
    const auto handler = [this, subscribe](MuseumButton* button, const char* method,
                                           void (MuseumControl::*click)()) {
        if (!button) return;
        MuseumButton::Action action{this, method, [this, click] { (this->*click)(); }};
        if (subscribe) {
            button->Subscribe(std::move(action));
        } else {
            button->Unsubscribe(action);
        }
    };
    handler(RegularFishBttn, "ClickRegularBttn", &MuseumControl::ClickRegularBttn);
    handler(RareFishBttn, "ClickRareBttn", &MuseumControl::ClickRareBttn);
    handler(OceanRubbishBttn, "ClickOceanRubbish", &MuseumControl::ClickOceanRubbish);
}

void MuseumControl::Start() {
    if (DataManagerScript* manager = DataManagerScript::Instance()) m_gameData = &manager->GameData;
    if (!windowMuseum) windowMuseum = WindowMuseum::Instance;
    // Must be found before LoadDataMuseum runs, which plays the icon's first animation through it.
    if (windowMuseum && windowMuseum->SkeletonGraphic)
        museumAnimationState = &windowMuseum->SkeletonGraphic->State();
    if (m_gameData) RepeatAlertAnim = m_gameData->RepeatAlertAnimationInHomes;
    StartSequence(MuseumAnimRepeatWithDelay());
    LoadDataMuseum();
}

void MuseumControl::OnDestroy() {
    ActivateColliders.Remove(m_activateListener);
    DeActivateColliders.Remove(m_deactivateListener);
    if (I == this) I = nullptr;
}

void MuseumControl::OnApplicationQuit() {
    Subscribe(false);
}

void MuseumControl::OnApplicationPause(bool paused) {
    if (paused) SaveFlags();
}

void MuseumControl::OnApplicationFocus(bool focused) {
    if (!focused) SaveFlags();
}

void MuseumControl::SaveFlags() {
    if (!m_gameData) return;
    m_gameData->RepeatAlertAnimationInHomes = RepeatAlertAnim;
    m_gameData->IsTheRegularFishViewed = IsTheRegularFishViewed;
    m_gameData->IsTheRareFishViewed = IsTheRareFishViewed;
    m_gameData->IsTheRubbishFishViewed = IsTheRubbishFishViewed;
}

// Takes the id as a position in the tab's list, unlike TileWithId, which searches by FishId; the
// two agree only while the tiles are listed in FishId order from 0. The entry itself may be null.
AquariumControl* MuseumControl::TileAt(Tab& tab, int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < tab.tiles->size())
        return (*tab.tiles)[static_cast<std::size_t>(id)];
    engine::Log::Warning(std::string("museum: the ") + TabName(tab.state) + " tab has no tile at id " +
                         std::to_string(id) + " (it has " + std::to_string(tab.tiles->size()) + "), skipped");
    return nullptr;
}

AquariumControl* MuseumControl::TileWithId(Tab& tab, int id) {
    const auto found = std::find_if(tab.tiles->begin(), tab.tiles->end(),
                                    [id](const AquariumControl* tile) { return tile && tile->FishId == id; });
    return found == tab.tiles->end() ? nullptr : *found;
}

// Needs a non-empty list, because the smallest id is dereferenced at once. For ids 5, 3 and 8 the
// tile at 3 is asked to scroll; for 0 and 7 none is.
void MuseumControl::Advertise(Tab& tab, const std::vector<int>& notViewed) {
    if (tab.button) tab.button->ShowAlert(true);
    RepeatAlertAnim = true;
    const int first = *std::min_element(notViewed.begin(), notViewed.end());
    // The first two tiles stand in the first row, in sight without scrolling.
    if (first > 1)
        if (AquariumControl* tile = TileAt(tab, first)) tile->VerticalScroll = true;
}

void MuseumControl::LoadDataMuseum() {
    if (!m_gameData) return;
    IsTheRegularFishViewed = m_gameData->IsTheRegularFishViewed;
    IsTheRareFishViewed = m_gameData->IsTheRareFishViewed;
    IsTheRubbishFishViewed = m_gameData->IsTheRubbishFishViewed;
    for (MuseumClickState state : kTabs) {
        Tab tab = TabOf(state);
        for (int id : *CaughtIds(state))
            if (AquariumControl* tile = TileWithId(tab, id)) tile->isOpen = true;
        const std::vector<int>& notViewed = *NotViewedIds(state);
        for (int id : notViewed)
            if (AquariumControl* tile = TileAt(tab, id)) tile->ShowBadge(true);
        // A tab already viewed keeps its badges but gets no mark and no scroll request.
        if (!notViewed.empty() && !*tab.viewed) Advertise(tab, notViewed);
    }
    if (!museumAnimationState) return;
    museumAnimationState->SetEmptyAnimation(kIdleTrack, 0.0f);
    if (RepeatAlertAnim) {
        PlayIconActive();
    } else if (windowMuseum) {
        museumAnimationState->SetAnimation(kIdleTrack, windowMuseum->MuseumNonActiveAnim, false);
    }
}

// A closed tile is the sign of a new catch. Opening it here means that the same id, met again in
// this list or after a later run, is passed over.
void MuseumControl::EndCatching() {
    if (!m_gameData) return;
    for (MuseumClickState state : kTabs) {
        Tab tab = TabOf(state);
        std::vector<int>& notViewed = *NotViewedIds(state);
        for (int id : *CaughtIds(state)) {
            AquariumControl* tile = TileWithId(tab, id);
            if (!tile || tile->isOpen) continue;
            tile->ShowBadge(true);
            tile->isOpen = true;
            if (std::find(notViewed.begin(), notViewed.end(), id) == notViewed.end()) notViewed.push_back(id);
        }
        // Catches from earlier runs that are still in the list are advertised again along with the
        // new ones.
        if (notViewed.empty()) continue;
        Advertise(tab, notViewed);
        *tab.viewed = false;
    }
    if (RepeatAlertAnim) PlayIconActive();
}

// The tracks play side by side, so the idle pose is emptied before the active loop starts on its
// own track.
void MuseumControl::PlayIconActive() {
    if (!museumAnimationState || !windowMuseum) return;
    museumAnimationState->SetEmptyAnimation(kIdleTrack, 0.0f);
    museumAnimationState->SetAnimation(kStateTrack, windowMuseum->MuseumActiveAnim, true);
}

// The flag is looked at once a pass, so clearing it during the pause stops the next alert, not the
// one already started.
engine::Sequence MuseumControl::MuseumAnimRepeatWithDelay() {
    for (;;) {
        if (RepeatAlertAnim && museumAnimationState && windowMuseum) {
            museumAnimationState->SetEmptyAnimation(kAlertTrack, 0.0f);
            museumAnimationState->SetAnimation(kAlertTrack, windowMuseum->MuseumAlert, false);
            co_await engine::Seconds(GetScene().GetRandom().Range(kAlertPauseMin, kAlertPauseMax));
        }
        // Without this wait the loop would spin forever within one frame while no alert is due.
        co_await engine::NextFrame();
    }
}

// Clears only what is seen. The list of unviewed ids is emptied by SelectTab when the tab is
// entered, so the badges stay up while the player looks at the tiles.
void MuseumControl::LeaveTab(Tab& tab) {
    if (tab.button) tab.button->ShowAlert(false);
    for (AquariumControl* tile : *tab.tiles)
        if (tile) tile->ShowBadge(false);
}

// Tapping the tab already shown leaves its badges and scroll position alone.
void MuseumControl::SelectTab(MuseumClickState state) {
    if (LastClickState != state) {
        Tab previous = TabOf(LastClickState);
        LeaveTab(previous);
    }
    if (std::vector<int>* notViewed = NotViewedIds(state)) notViewed->clear();
    // Must be set before the content is shown, since the tiles read it in OnEnable to find their
    // tab and its viewed flag.
    LastClickState = state;
    for (MuseumClickState other : kTabs) {
        Tab tab = TabOf(other);
        const bool selected = other == state;
        if (!selected && tab.scroll) {
            // A scroll still running would otherwise move the view away from the top again.
            tab.scroll->KillTween();
            tab.scroll->SetVerticalNormalizedPosition(1.0f);
        }
        if (tab.button) tab.button->ShowSelected(selected);
    }
    // Hidden first, so that only one tab's tiles are ever shown at a time.
    for (MuseumClickState other : kTabs)
        if (Tab tab = TabOf(other); other != state && tab.content) tab.content->SetActive(false);
    if (Tab tab = TabOf(state); tab.content) tab.content->SetActive(true);
}

void MuseumControl::CloseTabs() {
    for (MuseumClickState state : kTabs)
        if (Tab tab = TabOf(state); tab.content) tab.content->SetActive(false);
    Tab last = TabOf(LastClickState);
    LeaveTab(last);
    LastClickState = MuseumClickState::Regular;
    // Only this tab is reset here; selecting the regular tab sends the others to the top.
    if (RegularScroll) RegularScroll->SetVerticalNormalizedPosition(1.0f);
    // If rare id 4 is still unviewed because only the regular tab was opened, the icon goes on
    // alerting. A missing list counts as viewed.
    const bool allViewed = std::all_of(std::begin(kTabs), std::end(kTabs), [this](MuseumClickState state) {
        const std::vector<int>* notViewed = NotViewedIds(state);
        return !notViewed || notViewed->empty();
    });
    if (!allViewed) return;
    if (museumAnimationState && windowMuseum) {
        museumAnimationState->SetEmptyAnimation(kStateTrack, 0.0f);
        museumAnimationState->SetAnimation(kAlertTrack, windowMuseum->MuseumNonActiveAnim, false);
    }
    // Both copies must change, because SaveFlags would write a live flag left true back into the
    // record.
    if (m_gameData) m_gameData->RepeatAlertAnimationInHomes = false;
    RepeatAlertAnim = false;
}

// A tab without a button has a null entry in the list, so both methods check each one.
void MuseumControl::TurnOffColliders() {
    for (engine::Button* button : museumSwitchButtons)
        if (button) button->SetEnabled(false);
}

void MuseumControl::TurnOnColliders() {
    for (engine::Button* button : museumSwitchButtons)
        if (button) button->SetEnabled(true);
}

}  // namespace game
