#include "game/scene/InterfaceBuilder.h"

#include "engine/core/Scene.h"
#include "game/scene/NewFishBuilder.h"
#include "game/scene/NoInternetBuilder.h"
#include "game/scene/OfflinePrizeBuilder.h"
#include "game/scene/QuitAlertBuilder.h"
#include "game/ui/GoBackOneStep.h"

namespace game {

DialogCaughtFishControl& InterfaceBuilder::BuildWindows(InterfaceParts& parts, const Links& links) {
    auto& back = parts.Scene().Create("GoBackOneStep").Add<GoBackOneStep>();
    parts.Wiring().Link(back.playButton, links.playButton, "GoBackOneStep.playButton");
    DialogCaughtFishControl& dialog = SellDialogBuilder::Build(parts, links.sellDialog);
    NewFishBuilder::Build(parts, *links.sellDialog.hook);
    NoInternetBuilder::Build(parts);
    QuitAlertBuilder::Build(parts);
    OfflinePrizeBuilder::Build(parts, *links.sellDialog.upgrades);
    return dialog;
}

}  // namespace game
