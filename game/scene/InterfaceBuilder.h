#pragma once

#include "game/scene/InterfaceParts.h"
#include "game/scene/SellDialogBuilder.h"

namespace game {

class DialogCaughtFishControl;
class PlayButton;

/// Assembles the play screen's pop-up windows, each by its own builder from its own layout file
/// (data/ui/): the sell dialog, the new species, no connection, the quit alert and the offline
/// earnings, with the back key's handler.
class InterfaceBuilder {
public:
    /// What the windows point at in the rest of the scene.
    struct Links {
        SellDialogBuilder::Links sellDialog;
        PlayButton* playButton = nullptr;
    };

    /// Builds every window; the sell dialog is returned, for the state dump.
    static DialogCaughtFishControl& BuildWindows(InterfaceParts& parts, const Links& links);
};

}  // namespace game
