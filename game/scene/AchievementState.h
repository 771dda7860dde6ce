#pragma once

#include <nlohmann/json.hpp>

namespace game {

/// The state section `achievements`: per achievement its kind, current tier (the first whose reward
/// is not taken), value, needed value, whether it may be claimed and how many tiers were claimed; and
/// the icon's announcement; the list's rows (shown, claim mark, progress bar, top edge) and the
/// home-screen button's mark.
class AchievementState {
public:
    static nlohmann::json Dump();
};

}  // namespace game
