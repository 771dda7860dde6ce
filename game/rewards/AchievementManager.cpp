/*
 * Keeps achievement progress in two parallel places, the definitions read from the table and the
 * saved record, and drives the icon that tells the player about it. Load first fits the record to
 * the definitions and then copies the saved state into them. Afterwards Report writes each new
 * value to both, and a tier newly reached in the record leads to Announce. The
 * AchievementWindowViewed flag links the two halves: Announce clears it, and AlertLoop repeats the
 * alert while it is clear.
 */
#include "game/rewards/AchievementManager.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Awaiters.h"
#include "game/core/AchievementData.h"
#include "game/core/DataManagerScript.h"
#include "game/rewards/AchievementTable.h"
#include "game/rewards/WindowAchievements.h"

namespace game {

void AchievementManager::Awake() {
    Instance = this;
    // The feeders report from their own start-up on (the saved depth is announced again then), so
    // the definitions and the record are ready from creation.
    OnEnable();
    Load();
}

// The pointers to the manager and the window are looked up only while they are null, so references
// set beforehand are kept.
void AchievementManager::OnEnable() {
    if (!DataManager) DataManager = DataManagerScript::Instance();
    if (!windowAchievements) windowAchievements = WindowAchievements::Instance;
    if (DataManager) achievData = &DataManager->AchievData;
}

void AchievementManager::Start() {
    // The window may be built after this component was created.
    if (!windowAchievements) windowAchievements = WindowAchievements::Instance;
    // Until this pointer is set, PlayIcon and EmptyIconTrack do nothing. A tier announced earlier
    // still shows, because Announce cleared the viewed flag and the branch below reads it.
    if (windowAchievements && windowAchievements->SkeletonGraphic)
        animationState = &windowAchievements->SkeletonGraphic->State();
    StartSequence(AlertLoop());
    if (achievData && achievData->AchievementWindowViewed) {
        EmptyIconTrack(kActiveTrack);
        PlayIcon(&WindowAchievements::AchievementsIdle, kIdleTrack, false);
    } else {
        EmptyIconTrack(kIdleTrack);
        PlayIcon(&WindowAchievements::AchievementsActiveAnim, kActiveTrack, true);
    }
}

// The caller names a string member of the window, and the animation name is read from the window
// at the moment of the call.
void AchievementManager::PlayIcon(std::string WindowAchievements::*animation, int track, bool loop) {
    if (animationState && windowAchievements)
        animationState->SetAnimation(track, windowAchievements->*animation, loop);
}

void AchievementManager::EmptyIconTrack(int track) {
    if (animationState) animationState->SetEmptyAnimation(track, 0.0f);
}

// The tracks are emptied first, since emptying them afterwards would wipe the idle animation too.
// Idle is placed on the alert track, which AlertLoop empties before its next alert.
void AchievementManager::PlayIconIdle() {
    iconAnimation = AchievementsIdle;
    for (const int track : {kActiveTrack, kAlertTrack, kIdleTrack}) EmptyIconTrack(track);
    PlayIcon(&WindowAchievements::AchievementsIdle, kAlertTrack, false);
}

// The flag is checked again only after the pause, so an announcement made during a pause adds no
// extra alert. The wait for the next fixed step ends every pass; without it the loop would spin
// without yielding whenever the window has been viewed.
engine::Sequence AchievementManager::AlertLoop() {
    for (;;) {
        if (achievData && !achievData->AchievementWindowViewed) {
            EmptyIconTrack(kAlertTrack);
            PlayIcon(&WindowAchievements::AchievementsAlert, kAlertTrack, false);
            co_await engine::Seconds(m_alertPauses.Range(kAlertPauseMin, kAlertPauseMax));
        }
        co_await engine::NextFixedStep();
    }
}

void AchievementManager::Load() {
    if (const engine::Resources* resources = GetScene().GetServices().resources)
        Definitions = AchievementTable::Read(*resources);
    if (DataManagerScript::DataDestroy) ClearAchievProgress();
    if (!achievData) return;
    // This has to come before the copying below, which uses one index for both tier lists and
    // relies on the entry having as many tiers as its definition.
    AlignRecord(Definitions, *achievData);
    // Counted anew from the record, so that AllAchievCollected goes on from the achievements
    // already completed.
    countCompletedAchiev = 0;
    for (const AchievementData::AchievementDataProperties& entry : achievData->AchievementDataProp)
        if (entry.AchievementCompleted) ++countCompletedAchiev;
    // The definitions start from the saved state of their tiers.
    for (PropertiesForAchiev& definition : Definitions)
        for (const AchievementData::AchievementDataProperties& entry : achievData->AchievementDataProp) {
            if (entry.PropertyType != definition.PropertyType) continue;
            for (std::size_t i = 0; i < definition.NumberOfUpdates.size(); ++i) {
                PropertiesForAchiev::PropData& tier = definition.NumberOfUpdates[i];
                tier.Progress = entry.NumberOfUpdates[i].Progress;
                tier.Unlocked = entry.NumberOfUpdates[i].Unlocked;
                tier.PickUpTheReward = entry.NumberOfUpdates[i].PickUpTheReward;
            }
        }
    iconAnimation = achievData->AchievementWindowViewed ? AchievementsIdle : AchievementsActiveAnim;
}

void AchievementManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Works definition by definition. Entries whose kind has no definition are left as they are, and a
// kind new to the record gets an entry with its tiers at zero.
void AchievementManager::AlignRecord(const std::vector<PropertiesForAchiev>& definitions,
                                     AchievementData& record) {
    for (const PropertiesForAchiev& definition : definitions) {
        AchievementData::AchievementDataProperties* entry = nullptr;
        for (AchievementData::AchievementDataProperties& saved : record.AchievementDataProp)
            if (saved.PropertyType == definition.PropertyType) entry = &saved;
        if (!entry) {
            entry = &record.AchievementDataProp.emplace_back();
            entry->PropertyType = definition.PropertyType;
        }
        // Saved tiers needing 10 and 50 against defined tiers needing 10, 60 and 100: the first is
        // kept, the second restarts with a warning, and the third is added without one. Saved
        // tiers beyond the defined ones are dropped.
        std::vector<AchievementData::PropData> tiers;
        for (std::size_t i = 0; i < definition.NumberOfUpdates.size(); ++i) {
            const int needed = definition.NumberOfUpdates[i].NeededValue;
            const bool kept =
                i < entry->NumberOfUpdates.size() && entry->NumberOfUpdates[i].NeededValue == needed;
            if (!kept && i < entry->NumberOfUpdates.size())
                engine::Log::Warning("SaveAchiev: kind " +
                                     std::to_string(static_cast<int>(definition.PropertyType)) + " tier " +
                                     std::to_string(i) + " needs " +
                                     std::to_string(entry->NumberOfUpdates[i].NeededValue) + ", the game " +
                                     std::to_string(needed) + "; the tier starts again");
            tiers.push_back(kept ? entry->NumberOfUpdates[i]
                                 : AchievementData::PropData{needed, 0, false, false});
        }
        // The old list is replaced only after the loop, because the loop still reads the saved
        // tiers from it.
        entry->NumberOfUpdates = std::move(tiers);
    }
}

void AchievementManager::SetValue(PropertyTypeForAchiev kind, int value) {
    if (Instance) Instance->Report(kind, value);
}

// The value is a new total, not an increase. With tiers needing 5 and 10, a report of 5 reaches
// the first and gives the second a progress of 5; a later 6 changes the second alone, since
// reached tiers are frozen.
void AchievementManager::Report(PropertyTypeForAchiev kind, int value) {
    bool reached = false;
    for (PropertiesForAchiev& definition : Definitions) {
        if (definition.PropertyType != kind) continue;
        for (PropertiesForAchiev::PropData& tier : definition.NumberOfUpdates) {
            if (tier.Unlocked) continue;
            tier.Progress = value;
            if (tier.NeededValue == value) tier.Unlocked = true;
        }
    }
    // Without a record the definitions still follow the value, but nothing is announced.
    if (!achievData) return;
    for (AchievementData::AchievementDataProperties& entry : achievData->AchievementDataProp) {
        if (entry.PropertyType != kind) continue;
        for (AchievementData::PropData& tier : entry.NumberOfUpdates) {
            if (tier.Unlocked) continue;
            tier.Progress = value;
            if (tier.NeededValue == value) {
                tier.Unlocked = true;
                reached = true;
            }
        }
    }
    if (reached) Announce();
}

// Clearing the viewed flag is what makes AlertLoop start its alerts, so the alert track is not
// touched here.
void AchievementManager::Announce() {
    iconAnimation = AchievementsActiveAnim;
    EmptyIconTrack(kIdleTrack);
    PlayIcon(&WindowAchievements::AchievementsActiveAnim, kActiveTrack, true);
    if (achievData) achievData->AchievementWindowViewed = false;
}

// Reached tiers are skipped because their progress stopped when they were reached; the first open
// tier holds the latest total.
int AchievementManager::GetOldValue(PropertyTypeForAchiev kind) const {
    for (const PropertiesForAchiev& definition : Definitions) {
        if (definition.PropertyType != kind) continue;
        for (const PropertiesForAchiev::PropData& tier : definition.NumberOfUpdates)
            if (!tier.Unlocked) return tier.Progress;
    }
    return 0;
}

// Turns an increase into the total that Report expects: 3 so far plus 2 is reported as 5 to the
// tiers of the kind that are still open.
void AchievementManager::AddValue(PropertyTypeForAchiev kind, int amount) {
    Report(kind, amount + GetOldValue(kind));
}

// The goal is the number of entries in the record, so entries without a definition count towards
// it as well.
void AchievementManager::AllAchievCollected(int count) {
    countCompletedAchiev += count;
    if (achievData && countCompletedAchiev >= static_cast<int>(achievData->AchievementDataProp.size()))
        achievData->AllachievementComplete = true;
}

// Resets the definitions only; the saved record is not changed here.
void AchievementManager::ClearAchievProgress() {
    for (PropertiesForAchiev& definition : Definitions)
        for (PropertiesForAchiev::PropData& tier : definition.NumberOfUpdates) {
            tier.Progress = 0;
            tier.PickUpTheReward = false;
            tier.Unlocked = false;
        }
}

}  // namespace game
