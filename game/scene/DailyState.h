#pragma once

namespace engine {
class StateRegistry;
}

namespace game {

class DailyGiftControl;

/// The state section `daily`: the cycle position, whether a gift may be taken, the last gift's date,
/// the chosen reward row and amount, each day button's flags and clip, and the home-screen mark.
class DailyState {
public:
    static void Register(engine::StateRegistry& registry, const DailyGiftControl& gift);
};

}  // namespace game
