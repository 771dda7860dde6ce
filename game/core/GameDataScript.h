#pragma once

#include <string>
#include <vector>

namespace game {

/// The player's saved progress. Plain data: every part of the game reads and writes the fields of the
/// instance the data manager holds; the field order is the order of the save file.
class GameDataScript {
public:
    /// Every field zero, false or empty, as a freshly constructed record; `Fresh()` gives a new player's.
    GameDataScript() = default;
    /// The record of a new player: the reset values of the rod and the tutorial on.
    static GameDataScript Fresh();

    double money = 0.0;
    int currDepthDefault = 0;
    int currentSection = 0;
    int stepForDepth = 0;
    int availableNumberOfFish = 0;
    int totalSpawnSections = 0;
    int currHookQuantityDefault = 0;
    float accelerationTop = 0.0f;
    float accelerationBottom = 0.0f;
    float requiredDistance = 0.0f;
    int fishingLineState = 0;
    bool fishingLineProductsBuyed = false;
    int hookState = 0;
    bool hookProductsBuyed = false;
    int offlineEarningState = 0;
    bool offlineProductsBuyed = false;
    float currentMoneyPerSec = 0.0f;
    std::vector<int> museumsRegular;
    std::vector<int> RegularFishNotViewed;
    std::vector<int> RareFishNotViewed;
    std::vector<int> RubbishNotViewed;
    int EveryNTimesonStart = 0;
    int EveryThreeThrows = 0;
    int EveryFiveThrows = 0;
    bool EveryNTimesonStartIsDone = false;
    int AdDisplayBorder = 0;
    bool DisableAllAds = false;
    int TotalBonusForAGoodBuy = 0;
    double MoreProfit20 = 0.0;
    double MoreProfit50 = 0.0;
    int LastBuyIndex = 0;
    int HookSkin = 0;
    bool Tutorial = false;
    int IdentifierForPush = 0;
    double CurrentMaxProfit = 0.0;
    bool PushInitialize = false;
    std::vector<int> RegularId;
    std::vector<int> RareId;
    std::vector<int> RubbishId;
    bool IsTheRegularFishViewed = false;
    bool IsTheRareFishViewed = false;
    bool IsTheRubbishFishViewed = false;
    bool RepeatAlertAnimationInHomes = false;

    /// Calls `visit(name, field)` for every field in declaration order (the order of the save file).
    template <typename Self, typename Visitor>
    static void VisitFields(Self& record, Visitor&& visit) {
        visit("money", record.money);
        visit("currDepthDefault", record.currDepthDefault);
        visit("currentSection", record.currentSection);
        visit("stepForDepth", record.stepForDepth);
        visit("availableNumberOfFish", record.availableNumberOfFish);
        visit("totalSpawnSections", record.totalSpawnSections);
        visit("currHookQuantityDefault", record.currHookQuantityDefault);
        visit("accelerationTop", record.accelerationTop);
        visit("accelerationBottom", record.accelerationBottom);
        visit("requiredDistance", record.requiredDistance);
        visit("fishingLineState", record.fishingLineState);
        visit("fishingLineProductsBuyed", record.fishingLineProductsBuyed);
        visit("hookState", record.hookState);
        visit("hookProductsBuyed", record.hookProductsBuyed);
        visit("offlineEarningState", record.offlineEarningState);
        visit("offlineProductsBuyed", record.offlineProductsBuyed);
        visit("currentMoneyPerSec", record.currentMoneyPerSec);
        visit("museumsRegular", record.museumsRegular);
        visit("RegularFishNotViewed", record.RegularFishNotViewed);
        visit("RareFishNotViewed", record.RareFishNotViewed);
        visit("RubbishNotViewed", record.RubbishNotViewed);
        visit("EveryNTimesonStart", record.EveryNTimesonStart);
        visit("EveryThreeThrows", record.EveryThreeThrows);
        visit("EveryFiveThrows", record.EveryFiveThrows);
        visit("EveryNTimesonStartIsDone", record.EveryNTimesonStartIsDone);
        visit("AdDisplayBorder", record.AdDisplayBorder);
        visit("DisableAllAds", record.DisableAllAds);
        visit("TotalBonusForAGoodBuy", record.TotalBonusForAGoodBuy);
        visit("MoreProfit20", record.MoreProfit20);
        visit("MoreProfit50", record.MoreProfit50);
        visit("LastBuyIndex", record.LastBuyIndex);
        visit("HookSkin", record.HookSkin);
        visit("Tutorial", record.Tutorial);
        visit("IdentifierForPush", record.IdentifierForPush);
        visit("CurrentMaxProfit", record.CurrentMaxProfit);
        visit("PushInitialize", record.PushInitialize);
        visit("RegularId", record.RegularId);
        visit("RareId", record.RareId);
        visit("RubbishId", record.RubbishId);
        visit("IsTheRegularFishViewed", record.IsTheRegularFishViewed);
        visit("IsTheRareFishViewed", record.IsTheRareFishViewed);
        visit("IsTheRubbishFishViewed", record.IsTheRubbishFishViewed);
        visit("RepeatAlertAnimationInHomes", record.RepeatAlertAnimationInHomes);
    }

    /// The first float or double field that holds no finite number, or null. No play ever produces
    /// one, so a saved record with one is damaged.
    const char* NonFiniteField() const;

    /// The values the rod's reset writes (it mirrors them into its own copies itself).
    void ResetParameters();

    bool operator==(const GameDataScript&) const = default;
};

}  // namespace game
