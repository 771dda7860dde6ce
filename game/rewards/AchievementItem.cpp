/*
 * Shows one achievement and pays its tiers one after another. The row joins two sources by kind:
 * the definition behind Prop gives captions and rewards, and the saved entry gives progress and
 * the taken flags. The tier on show is not stored but worked out from those flags, so setting one
 * in Pay is what moves the row on. Removal goes through hideAchievement, which Update acts on
 * before the list is stacked again.
 */
#include "game/rewards/AchievementItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantsManager.h"
#include "game/core/DataManagerScript.h"
#include "game/economy/CoinsFlyAnimator.h"
#include "game/economy/ScoreboardControl.h"
#include "game/localization/TextLocalization.h"
#include "game/rewards/AchievementControl.h"
#include "game/rewards/AchievementManager.h"
#include "game/ui/AudioManager.h"

#include <algorithm>

namespace game {
namespace {

constexpr engine::Color kNothingToClaim{150, 150, 150, 160};

}  // namespace
void AchievementItem::OnEnable() {
    if (!achievData)
        if (DataManagerScript* data = DataManagerScript::Instance()) achievData = &data->AchievData;
    // Prop points into the manager's vector, so it holds only as long as Definitions is not
    // refilled or resized.
    if (AchievementManager* manager = AchievementManager::Instance;
        !Prop && manager && definitionIndex < manager->Definitions.size())
        Prop = &manager->Definitions[definitionIndex];
    Load();
    Refresh();
    // The list may have been stacked before this row knew its state.
    if (AchievementControl) AchievementControl->Arrange();
}

void AchievementItem::Update() {
    // Load and Pay only raise the flag. The row is switched off here, before Arrange, because
    // Arrange leaves out inactive rows and closes the gap.
    if (!hideAchievement) return;
    hideAchievement = false;
    GetGameObject().SetActive(false);
    if (AchievementControl) AchievementControl->Arrange();
}

// An entry without tiers counts as no entry, so callers that get a pointer have at least one tier
// to look at.
AchievementData::AchievementDataProperties* AchievementItem::Entry() const {
    if (!achievData || !Prop) return nullptr;
    for (AchievementData::AchievementDataProperties& entry : achievData->AchievementDataProp)
        if (entry.PropertyType == Prop->PropertyType && !entry.NumberOfUpdates.empty()) return &entry;
    return nullptr;
}

// Counts the taken tiers from the front and stops at the first open one: taken, taken, open gives
// 2. With three taken tiers out of three it gives 3, which is no valid index, so callers compare
// it with the size first.
std::size_t AchievementItem::CurrentTier(const AchievementData::AchievementDataProperties& entry) {
    std::size_t tier = 0;
    while (tier < entry.NumberOfUpdates.size() && entry.NumberOfUpdates[tier].PickUpTheReward) ++tier;
    return tier;
}

// The completed flag alone does not hide the row. AlignRecord can restart the first tier of an
// entry that is still flagged completed; CurrentTier is then 0 and the row stays in the list.
void AchievementItem::Load() {
    const AchievementData::AchievementDataProperties* entry = Entry();
    if (!entry) return;
    // A finished achievement of an earlier launch leaves the list as soon as it is shown.
    if (entry->AchievementCompleted && CurrentTier(*entry) > 0) hideAchievement = true;
}

bool AchievementItem::Claimable() const {
    const AchievementData::AchievementDataProperties* entry = Entry();
    if (!entry || !Prop) return false;
    const std::size_t tier = CurrentTier(*entry);
    if (tier >= entry->NumberOfUpdates.size() || tier >= Prop->NumberOfUpdates.size()) return false;
    const AchievementData::PropData& saved = entry->NumberOfUpdates[tier];
    // Progress of 12 for a needed 10 may be claimed even without the flag. A needed value of 0
    // never counts as reached by progress.
    return saved.Unlocked || (saved.NeededValue > 0 && saved.Progress >= saved.NeededValue);
}

void AchievementItem::Refresh() {
    const AchievementData::AchievementDataProperties* entry = Entry();
    if (!entry || !Prop) return;
    const std::size_t tier = CurrentTier(*entry);
    // With every tier taken there is nothing new to show, and the row keeps its last look until it
    // is hidden.
    if (tier >= entry->NumberOfUpdates.size() || tier >= Prop->NumberOfUpdates.size()) return;
    PropertiesForAchiev::PropData& definition = Prop->NumberOfUpdates[tier];
    const AchievementData::PropData& saved = entry->NumberOfUpdates[tier];
    if (Name) {
        Name->ParamsForReplace = {std::to_string(definition.NeededValue)};
        Name->SetKey(definition.LocalizeText);
    }
    // The cast keeps the fraction: 3 of 4 gives 0.75, where whole numbers would give 0. Progress
    // beyond the goal is clamped to a full bar below.
    const float share = saved.NeededValue > 0
                            ? static_cast<float>(saved.Progress) / static_cast<float>(saved.NeededValue)
                            : 0.0f;
    if (CurrentProgress) CurrentProgress->fillAmount = std::clamp(share, 0.0f, 1.0f);
    if (Coins) Coins->text = "+" + ScoreboardControl::Money(definition.RewardValue);
    const bool ready = Claimable();
    // This marks the definition's copy. From then on Report leaves that tier's progress alone and
    // GetOldValue looks past it.
    if (ready) definition.Unlocked = true;
    if (PaperImage && AchievementControl)
        PaperImage->sprite = AchievementControl->ChangeImages[ready ? 1 : 0];
    if (ClaimText) ClaimText->SetActive(ready);
    if (ClaimImage) ClaimImage->color = ready ? engine::Color::White() : kNothingToClaim;
}

void AchievementItem::PickUpTheReward() {
    AchievementData::AchievementDataProperties* entry = Entry();
    if (entry && Prop && Claimable()) Pay(CurrentTier(*entry));
    if (AchievementControl) AchievementControl->Arrange();
    Refresh();
}

// Needs a non-null Entry() and Prop and a tier inside both tier lists. PickUpTheReward establishes
// this through Claimable before it calls.
void AchievementItem::Pay(std::size_t tier) {
    AchievementData::AchievementDataProperties& entry = *Entry();
    const double reward = Prop->NumberOfUpdates[tier].RewardValue;
    // The tier is taken before the coins fly, so a second tap meanwhile finds nothing to pay.
    entry.NumberOfUpdates[tier].PickUpTheReward = true;
    // The record and the definition each carry the flag, so both are set together.
    Prop->NumberOfUpdates[tier].PickUpTheReward = true;
    if (ScoreboardControl::Instance) ScoreboardControl::Instance->ReduceOrIncreaseMoney(reward, '+');
    if (CoinsFlyAnimator* coins = CoinsFlyAnimator::Instance()) coins->FlyCoins(&GetGameObject(), {}, 1.0f);
    if (AudioManager::IsOn(ConstantsManager::SOUND_KEY))
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Coin", false);
    // Of three tiers, 0 and 1 return here and the row goes on to the next one; only tier 2
    // completes the achievement.
    if (tier + 1 < entry.NumberOfUpdates.size()) return;
    hideAchievement = true;
    entry.AchievementCompleted = true;
    if (AchievementManager::Instance) AchievementManager::Instance->AllAchievCollected(1);
}

}  // namespace game
