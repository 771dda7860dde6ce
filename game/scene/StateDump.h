#pragma once

namespace engine {
class StateRegistry;
}

namespace game {

/// The game's sections of the state that scenario scripts dump and check, under the game's own
/// field names.
class StateDump {
public:
    static void Register(engine::StateRegistry& registry);
};

}  // namespace game
