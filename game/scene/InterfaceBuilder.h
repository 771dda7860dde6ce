#pragma once

#include "game/scene/InterfaceParts.h"
#include "game/scene/SellDialogBuilder.h"

namespace game {

class DailyGiftControl;
class DialogCaughtFishControl;
class NewFishPopUpControl;
class PlayButton;
class TestInterfaceRegistration;

/// Assembles the play screen's pop-up windows, each by its own builder from its own layout file
/// (data/ui/): the sell dialog, the new species, the daily gift, settings, language, rate-us, the
/// notices, no connection, the quit alert and the offline earnings, with the back key's handler.
class InterfaceBuilder {
public:
    /// What the windows point at in the rest of the scene.
    struct Links {
        SellDialogBuilder::Links sellDialog;
        PlayButton* playButton = nullptr;
        TestInterfaceRegistration* registry = nullptr;
    };

    /// The windows' models that the rest of the scene reads or fills.
    struct Built {
        DialogCaughtFishControl& sellDialog;
        NewFishPopUpControl& newFishPopup;
        DailyGiftControl& dailyGift;
    };

    /// Builds every window.
    static Built BuildWindows(InterfaceParts& parts, const Links& links);

private:
    /// The home screen's daily button, the daily window and the prize window.
    static DailyGiftControl& BuildDailyWindows(InterfaceParts& parts, TestInterfaceRegistration& registry);
    /// The settings panel with its button, the language and rate-us windows it opens, and the
    /// notices that code opens by id.
    static void BuildCatalogueWindows(InterfaceParts& parts, TestInterfaceRegistration& registry);
};

}  // namespace game
