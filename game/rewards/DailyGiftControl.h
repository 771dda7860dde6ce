#pragma once

#include "engine/anim/ListenerList.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "game/rewards/CurrentDepthWithBonus.h"
#include "game/rewards/DailyItems.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class ClipPlayer;
class GameObject;
class Text;
class UIRect;
}  // namespace engine

namespace game {

class GameDataScript;
class GetTimeAndDate;
class ScoreboardControl;
class WindowDailyPrize;

/// The seven-day gift: once a calendar day by the time service's date the next day of the cycle may be
/// taken; consecutive days advance the cycle, a missed day restarts it at day 1, day 7 wraps to day 1.
/// The amount comes from the reward table row of the line's depth. The cycle position and the date of
/// the last gift are kept in the settings store ("CurrentDay", "LastGiftDateTime").
class DailyGiftControl : public engine::Component {
public:
    static constexpr const char* pathToDailyRew = "DailyReward";
    static constexpr const char* kCurrentDayKey = "CurrentDay";
    static constexpr const char* kLastGiftKey = "LastGiftDateTime";
    static constexpr int kDays = 7;
    /// 0001-01-01 00:00:00: no gift was ever taken.
    static constexpr std::int64_t kMinimumDate = -62135596800;

    static inline DailyGiftControl* Instance = nullptr;

    GetTimeAndDate* getTimeAndDate = nullptr;
    /// The next day to be taken, from 0.
    int currentDay = 0;
    int neededIndex = 0;
    ScoreboardControl* scoreboardControl = nullptr;
    double reward = 0.0;
    GameDataScript* gameDataScript = nullptr;
    /// This component has started its fetch of the time (once a launch).
    bool tempBool = false;
    /// The moment of the last gift, by the time service (seconds since 1970).
    std::int64_t LastGiftsDateTime = kMinimumDate;
    bool CanUserGetGift = false;
    std::vector<engine::Button*> DailyButtons;
    /// The coin icons of the day buttons, each with its clip player.
    std::vector<engine::ClipPlayer*> LoopCoins;
    /// One per day, shown once that day's gift is taken.
    std::vector<engine::GameObject*> AllminiatureImg;
    engine::GameObject* ImgNotify = nullptr;
    WindowDailyPrize* WindowDailyPrizeScript = nullptr;
    engine::Text* DailyPrizeText = nullptr;
    std::vector<game::CurrentDepthWithBonus> CurrentDepthWithBonus;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// A day button's tap: the reward of `day` at the current depth, and the claim when allowed.
    void GiftsType(DailyItems day);
    /// Whether a gift may be taken now, from the time service's date.
    void CheckRewardedDay();
    void ChangeInteractableButtons();
    void Save();
    /// Fills the reward table from its text resource.
    void ReadDaily();
    /// The coin flight of the prize window has arrived: credits and records the gift.
    void AddCoins(double amount);

    /// The rest size of a day's coin icon, by the day shown on its button.
    static engine::Vec2 CoinSize(DailyItems day);
    /// The looping clip of the coin icon of button `index` (0 to 6).
    static const char* CoinClip(int index);
    /// The calendar day of a moment (seconds since 1970), as a count of days: dates compare by it.
    static std::int64_t DateOf(std::int64_t seconds);

private:
    void Load();
    void CheckIfCanUserGetGift(DailyItems day);
    void ShowNotify(bool shown);
    std::string CultureTag() const;
    engine::ListenerId m_timeListener = 0;
};

}  // namespace game
