/*
 * Builds filled-in save records for tests, with fixed values so that two calls with the same
 * argument give equal records. Many values sit at an edge, such as the integer limits, negative
 * numbers and small fractions, where a conversion to another form and back is likely to lose
 * something.
 */
#include "tests/support/RecordSamples.h"

#include <limits>

namespace tests {

game::GameDataScript PlayedGame(int idsPerList) {
    game::GameDataScript r;
    // Has more digits than a float can hold, so passing it through one would change it.
    r.money = 1.234567890123e15;
    r.currDepthDefault = 845;
    r.currentSection = 11;
    r.stepForDepth = 3;
    r.availableNumberOfFish = 42;
    r.totalSpawnSections = -7;
    r.currHookQuantityDefault = std::numeric_limits<int>::max();
    r.accelerationTop = 9.7f;
    r.accelerationBottom = -1.5e-7f;
    r.requiredDistance = 31.25f;
    r.fishingLineState = 33;
    r.fishingLineProductsBuyed = true;
    r.hookState = 20;
    r.hookProductsBuyed = true;
    r.offlineEarningState = 17;
    r.offlineProductsBuyed = true;
    r.currentMoneyPerSec = 745.01f;
    r.EveryNTimesonStart = 0;
    r.EveryThreeThrows = -3;
    r.EveryFiveThrows = std::numeric_limits<int>::min();
    r.EveryNTimesonStartIsDone = true;
    r.AdDisplayBorder = 301;
    r.DisableAllAds = true;
    r.TotalBonusForAGoodBuy = 12;
    r.MoreProfit20 = 0.2;
    // Negative zero compares equal to 0.0, so a lost sign shows in the written text or the bits,
    // not in ==.
    r.MoreProfit50 = -0.0;
    r.LastBuyIndex = 4;
    r.HookSkin = 2;
    r.Tutorial = false;
    r.IdentifierForPush = 987654;
    r.CurrentMaxProfit = 5364072.0;
    r.PushInitialize = true;
    r.IsTheRegularFishViewed = true;
    r.IsTheRareFishViewed = true;
    r.IsTheRubbishFishViewed = true;
    r.RepeatAlertAnimationInHomes = true;
    // `idsPerList` sets the length of these four lists; 3 gives 0 1 2, then 1000 1001 1002, then 0
    // -1 -2, then 0 7 14. Zero leaves them empty.
    for (int i = 0; i < idsPerList; ++i) {
        r.RegularId.push_back(i);
        r.RareId.push_back(1000 + i);
        r.RubbishId.push_back(-i);
        r.museumsRegular.push_back(i * 7);
    }
    // Deliberately out of order, so a list that was sorted on the way would no longer match.
    r.RegularFishNotViewed = {3, 1, 2};
    r.RareFishNotViewed = {std::numeric_limits<int>::max()};
    r.RubbishNotViewed = {std::numeric_limits<int>::min(), 0};
    return r;
}

game::AchievementData AllAchievements() {
    game::AchievementData r;
    for (int kind = 1; kind <= 9; ++kind) {
        game::AchievementData::AchievementDataProperties entry;
        entry.PropertyType = static_cast<game::PropertyTypeForAchiev>(kind);
        // True for kinds 3, 6 and 9, so both states occur.
        entry.AchievementCompleted = kind % 3 == 0;
        // Numbers grow with kind and tier, so entries differ from one another: kind 2, tier 2
        // gives 60, 36, false, true. The two flags switch off at different tiers, which makes tier
        // 2 the one where they disagree and a swap would show.
        for (int tier = 0; tier < 5; ++tier)
            entry.NumberOfUpdates.push_back({(tier + 1) * 10 * kind, tier * 9 * kind, tier < 2, tier < 3});
        r.AchievementDataProp.push_back(entry);
    }
    r.AchievementWindowViewed = true;
    r.AllachievementComplete = false;
    r.ImproveFishingLineIncreseNumber = 34;
    r.ImproveHookIncreseNumber = 21;
    r.ImproveOffline = 18;
    return r;
}

}  // namespace tests
