#pragma once

namespace engine {
class Scene;
class StateRegistry;
}  // namespace engine

namespace game {

/// The state sections of the settings panel, the language window and the rate link: `settings`
/// (the stored switches, each toggle's shown state, the settings button's flags), `language` (the
/// list and its marked entries) and `rateUs` (the store page last opened, or null).
class SettingsState {
public:
    static void Register(engine::StateRegistry& registry, const engine::Scene& scene);
};

}  // namespace game
