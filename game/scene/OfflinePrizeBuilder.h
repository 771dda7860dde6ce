#pragma once

#include "game/scene/InterfaceParts.h"

namespace game {

class UpgradeButtonsControl;

/// The offline-earnings window (data/ui/offline_prize.json): what the time away earned, the note on
/// its cap, and the button that collects it.
class OfflinePrizeBuilder {
public:
    static void Build(InterfaceParts& parts, UpgradeButtonsControl& upgrades);
};

}  // namespace game
