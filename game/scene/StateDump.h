#pragma once

namespace engine {
class StateRegistry;
}

namespace engine {
class Button;
}

namespace game {

class CheckCatch;
class DepthCounter;
class RodScript;

/// The game's sections of the state that scenario scripts dump and check, under the game's own
/// field names.
class StateDump {
public:
    static void Register(engine::StateRegistry& registry);
    /// rod, hook, depth and cast: the run as the components see it.
    static void RegisterRun(engine::StateRegistry& registry, const RodScript& rod, const CheckCatch& hook,
                            const DepthCounter& depth, const engine::Button& castButton);
};

}  // namespace game
