#pragma once

namespace engine {
class StateRegistry;
}

namespace game {

class DialogCaughtFishControl;
class UpgradeButtonsControl;

/// The state sections of the interface that scenario scripts dump and check: money, the sell dialog,
/// the upgrade lines, the advertisements and the language.
class InterfaceState {
public:
    static void Register(engine::StateRegistry& registry, const UpgradeButtonsControl& upgrades,
                         const DialogCaughtFishControl& sellDialog);
};

}  // namespace game
