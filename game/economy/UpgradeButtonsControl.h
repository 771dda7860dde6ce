#pragma once

#include "engine/anim/ListenerList.h"
#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/economy/ArrayInfo.h"
#include "game/economy/OfflineData.h"
#include "game/ui/EventHandler.h"
#include "game/ui/EventList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ClipPlayer;
class GameObject;
class Text;
}  // namespace engine

namespace sdk {
class Analytics;
}

namespace game {

class AchievementData;
class GameDataScript;
class GetTimeAndDate;
class GoBackOneStep;
struct OfflineOffer;
class RodScript;
class ScoreboardControl;

/// The three upgrade lines behind the upgrade buttons: shows each line's value and next price, makes a
/// button interactable only while its next step is affordable, takes the money on a purchase, saves the
/// level, and tells the rod and the depth counter about line and hook changes (`ProductToImprove`).
/// The tables are read when the component is created, so `AllOfUpdates` is known before any first frame.
class UpgradeButtonsControl : public engine::Component {
public:
    static constexpr const char* pathToCoil = "CoilCSV_new";
    static constexpr const char* pathToHook = "HookCSV_new";
    static constexpr const char* pathToOffEarning = "OfflineEarningCSV";
    /// The settings key of the moment the game last went to the background, in the device culture's text.
    static constexpr const char* kLastSessionKey = "LastSession";

    /// Purchase counters reported to the achievements; loaded from the achievement record at start.
    int improveFishingLineIncreseNumber = 1;
    int improveHookIncreseNumber = 1;
    int improveOffline = 1;
    GetTimeAndDate* getTimeAndDate = nullptr;
    GoBackOneStep* goBackOneStep = nullptr;
    AchievementData* achievData = nullptr;
    GameDataScript* gameData = nullptr;
    ScoreboardControl* scoreboard = nullptr;
    /// The line being bought and its price and value texts, during a purchase.
    ArrayInfo* currentArray = nullptr;
    engine::Text* currentDescr = nullptr;
    engine::Text* currentDepth = nullptr;
    /// The current offline-earnings level's income per second.
    float currentMoneyPerSec = 0.0f;
    /// The upgrade buttons' objects, hidden during a run and in the tutorial.
    std::vector<engine::GameObject*> ActionButtonsGo;
    ArrayInfo FishingLineArray{UpgradeItems::Coil};
    ArrayInfo HookArray{UpgradeItems::Hook};
    OfflineData OfflineArray;
    /// Number of fishing-line levels, set when the component is created.
    static inline int AllOfUpdates = 0;
    engine::Text* FishingLineDescr = nullptr;  ///< the line's price text
    engine::Text* FishingLineDepth = nullptr;  ///< the line's value text
    std::string localizedTextForFishinLine;
    std::string localizedTextForImproved;
    engine::Text* HookDescr = nullptr;
    engine::Text* HookDepth = nullptr;
    std::string localizedTextForHook;
    engine::Text* OfflineDescr = nullptr;
    engine::Text* OfflineProfit = nullptr;  ///< the income per minute
    std::string localizedTextForOffline;
    RodScript* Rod = nullptr;
    /// Raised with a "TypeFish" record: `intParam` the line's new ability, `objectParam` its UpgradeItems.
    EventList ProductToImprove;
    /// The sell dialog's tutorial pointer and its clip player, stopped and hidden by the first purchase.
    engine::GameObject* TutorialPointer = nullptr;
    engine::ClipPlayer* TutorialPointerAnim = nullptr;
    /// The offline window's amount text, its cap note and its collect button.
    engine::Text* OfflineText = nullptr;
    engine::GameObject* OfflineEarningsMaximum = nullptr;
    engine::GameObject* OfflineEarningCloseButton = nullptr;
    /// Where purchases are reported; no event is logged while it is null.
    sdk::Analytics* analytics = nullptr;

    UpgradeButtonsControl() = default;
    UpgradeButtonsControl(const UpgradeButtonsControl&) = delete;
    UpgradeButtonsControl& operator=(const UpgradeButtonsControl&) = delete;
    ~UpgradeButtonsControl() override;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    /// Takes the saved levels from the record, re-announces the line and hook levels and fills every
    /// text and button; called by the rod once the record is loaded.
    void LoadTextData(GameDataScript& loadedData);
    /// Buys the next step of the fishing line (0) or of the hook (1).
    void ImproveFishingLine(int i);
    void ImproveOfflineEarnings();
    /// Balance handler: `e.objectParam` holds the new balance (double).
    void AreThereEnoughCoins(EventHandler::Sender sender, const GameEventArgs& e);
    /// Refills the localized texts; also called on every language change.
    void UpdateText();
    /// After `pause` seconds, offers what the time since "LastSession" paid, when there is something
    /// to pay and nothing else is on screen; started at start and on every return from the background.
    engine::Sequence ChargeOfflineEarning(float pause);

private:
    void GoToBackground();
    /// Seconds since "LastSession"; nothing when it is absent or does not read.
    std::optional<std::int64_t> SecondsAway() const;
    void ShowOffer(const OfflineOffer& offer);
    void RefillIncomeText();
    void ShowLineValue(ArrayInfo& line, engine::Text* valueText);
    void Announce(ArrayInfo& line);
    char DecimalSeparator() const;
    void Unsubscribe();

    engine::ListenerId m_localizationListener = 0;
    bool m_coinsSubscribed = false;
};

}  // namespace game
