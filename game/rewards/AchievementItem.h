#pragma once

#include "engine/core/Component.h"
#include "game/core/AchievementData.h"
#include "game/rewards/PropertiesForAchiev.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AchievementControl;
class TextLocalization;

/// One row of the achievement list, bound to one definition: the caption of its current tier (the
/// first whose reward is not taken), the progress bar toward it, the reward and, once reached, the
/// claim mark. Its claim button pays the reached tier once and moves the row on to the next tier.
class AchievementItem : public engine::Component {
public:
    AchievementData* achievData = nullptr;
    /// The last reward has been taken: the row leaves the list.
    bool hideAchievement = false;
    PropertiesForAchiev* Prop = nullptr;
    /// The definition's place in the model's list: the model reads its table when the scene starts,
    /// after the list is built, so the row takes `Prop` from there when first shown.
    std::size_t definitionIndex = 0;
    TextLocalization* Name = nullptr;
    engine::Text* Coins = nullptr;
    /// The claim mark (its text says "game_claim"), shown while the tier may be claimed.
    engine::GameObject* ClaimText = nullptr;
    /// The claim button's picture, dimmed while there is nothing to claim.
    engine::Image* ClaimImage = nullptr;
    engine::Image* CurrentProgress = nullptr;
    game::AchievementControl* AchievementControl = nullptr;
    engine::Image* PaperImage = nullptr;

    void OnEnable() override;
    void Update() override;

    /// The claim button.
    void PickUpTheReward();
    void Refresh();
    /// The progress bar is full: the current tier may be claimed.
    bool Claimable() const;

private:
    /// The record entry of this row's kind, if the record has one.
    AchievementData::AchievementDataProperties* Entry() const;
    /// The first tier whose reward is not taken; the tier count when all are taken.
    static std::size_t CurrentTier(const AchievementData::AchievementDataProperties& entry);
    void Load();
    void Pay(std::size_t tier);
};

}  // namespace game
