#pragma once

namespace engine {
class StateRegistry;
}

namespace game {

class GetTimeAndDate;
class UpgradeButtonsControl;

/// The state sections of the time away: `serverTime` (the time service's clock as the game holds it)
/// and `offline` (the offer of the offline window).
class OfflineState {
public:
    static void Register(engine::StateRegistry& registry, const GetTimeAndDate& time,
                         const UpgradeButtonsControl& upgrades);
};

}  // namespace game
