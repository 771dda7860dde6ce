#pragma once

#include "game/scene/InterfaceParts.h"

#include <string>

namespace engine {
class Button;
}

namespace game {

class CheckCatch;
class DialogCaughtFishControl;
class UpgradeButtonsControl;

/// The sell dialog (data/ui/sell_dialog.json): the haul's total, the fisherman, the sell button and
/// the video offer that multiplies the haul.
class SellDialogBuilder {
public:
    struct Links {
        CheckCatch* hook = nullptr;
        UpgradeButtonsControl* upgrades = nullptr;
        engine::Button* castButton = nullptr;
        /// The tutorial's tip at the line button, shown after the first sale.
        InterfaceParts::TutorialTip upgradeTip;
        std::string fishermanFile;
    };
    static DialogCaughtFishControl& Build(InterfaceParts& parts, const Links& links);
};

}  // namespace game
