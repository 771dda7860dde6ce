/*
 * Fills a game record with its starting values and finds floating-point fields that hold infinity
 * or NaN.
 */
#include "game/core/GameDataScript.h"

#include <cmath>
#include <type_traits>

namespace game {

GameDataScript GameDataScript::Fresh() {
    GameDataScript record;
    record.ResetParameters();
    record.Tutorial = true;
    return record;
}

const char* GameDataScript::NonFiniteField() const {
    const char* found = nullptr;
    VisitFields(*this, [&found](const char* name, const auto& field) {
        // The compile-time test keeps isfinite away from fields such as lists, for which it would
        // not compile. `!found` keeps the first bad name in visiting order; null means that none
        // was found.
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(field)>>)
            if (!found && !std::isfinite(field)) found = name;
    });
    return found;
}

// Leaves Tutorial untouched, which is why Fresh sets it separately.
void GameDataScript::ResetParameters() {
    currDepthDefault = 10;
    currentSection = 0;
    stepForDepth = 1;
    availableNumberOfFish = 5;
    totalSpawnSections = 0;
    accelerationTop = 1.0f;
    accelerationBottom = 1.0f;
    requiredDistance = 4.0f;
    fishingLineState = 0;
    hookState = 0;
    offlineEarningState = 0;
    fishingLineProductsBuyed = false;
    hookProductsBuyed = false;
    offlineProductsBuyed = false;
    currentMoneyPerSec = 1.0f;
    museumsRegular.clear();
    EveryNTimesonStart = 10;
    EveryThreeThrows = 3;
    EveryFiveThrows = 5;
    AdDisplayBorder = 300;
    DisableAllAds = false;
}

}  // namespace game
