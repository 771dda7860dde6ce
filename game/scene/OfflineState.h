#pragma once

namespace engine {
class StateRegistry;
}

namespace game {

class GetTimeAndDate;

/// The state sections of the time away: `serverTime` (the time service's clock as the game holds it).
class OfflineState {
public:
    static void Register(engine::StateRegistry& registry, const GetTimeAndDate& time);
};

}  // namespace game
