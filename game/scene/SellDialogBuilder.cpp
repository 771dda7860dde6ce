/*
 * Builds the sell dialog in one pass and returns its controller component. The widgets are created
 * first under the opened panel, each placed by an entry of the sell_dialog layout. Then a
 * DialogCaughtFishControl is added to the panel's content, and its fields are linked through the
 * shared SceneWiring, which stores each reference and remembers it for a later check. The two
 * buttons forward their taps to that controller, the hook receives a pointer back to it, and the
 * window itself is registered last.
 */
#include "game/scene/SellDialogBuilder.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/DialogCaughtFishControl.h"
#include "game/economy/WindowdnCaughtFish.h"
#include "game/run/CheckCatch.h"

#include <array>

namespace game {

// The hook in `links` must be set, because its field is written here. A null upgrades or
// castButton pointer is merely stored, and SceneWiring::Unset would then list it.
DialogCaughtFishControl& SellDialogBuilder::Build(InterfaceParts& parts, const Links& links) {
    const InterfaceLook& look = parts.Look();
    InterfaceLayout layout(&parts.Resources(), "sell_dialog");
    const InterfaceParts::Panel built = parts.OpenPanel(WindowdnCaughtFish::kId, layout);
    engine::GameObject* panel = built.panel;
    auto& skeleton = parts.Object("DialogFisherman", panel, layout.Element("DialogFisherman", {}))
                         .Add<engine::SkeletonGraphic>();
    skeleton.dataFile = links.fishermanFile;
    skeleton.unscaledTime = true;
    engine::Text& total = parts.Text("CaughtTotal", panel, layout.Element("CaughtTotal", look.text));
    engine::GameObject& sell = parts.Button("SellButton", panel, layout.Button("SellButton", look.button));
    engine::GameObject& video = parts.Button("VideoButton", panel, layout.Button("VideoButton", look.button));
    parts.Picture("VideoIcon", &video, layout.Element("VideoIcon", {}));
    engine::GameObject& twice =
        parts.Text("DoubleRewardImg", &video, layout.Element("DoubleRewardImg", look.text)).GetGameObject();
    engine::GameObject& thrice =
        parts.Text("ThreeTimesRewardImg", &video, layout.Element("ThreeTimesRewardImg", look.text))
            .GetGameObject();
    // Both reward labels are children of the video button. The triple one starts hidden, so the
    // two do not show together at first.
    thrice.SetActive(false);
    const InterfaceParts::TutorialTip sellTip = parts.Tip("SellTip", sell, layout);
    layout.Finish();

    // The controller sits on the panel's content, while the widgets hang from the panel object.
    auto& dialog = built.content->Add<DialogCaughtFishControl>();
    SceneWiring& wiring = parts.Wiring();
    wiring.Link(dialog.DialogTextCaughtfish, &total, "DialogCaughtFishControl.DialogTextCaughtfish");
    wiring.Link(dialog.fishermanFigure, &skeleton, "DialogCaughtFishControl.fishermanFigure");
    wiring.Link(dialog.CursorImg, sellTip.group, "DialogCaughtFishControl.CursorImg");
    wiring.Link(dialog.TapToSell, sellTip.clip, "DialogCaughtFishControl.TapToSell");
    wiring.Link(dialog.CursorImgForPlay, links.upgradeTip.group, "DialogCaughtFishControl.CursorImgForPlay");
    wiring.Link(dialog.CursorAnimForPlay, links.upgradeTip.clip, "DialogCaughtFishControl.CursorAnimForPlay");
    wiring.Link(dialog.DoubleRewardImg, &twice, "DialogCaughtFishControl.DoubleRewardImg");
    wiring.Link(dialog.ThreeTimesRewardImg, &thrice, "DialogCaughtFishControl.ThreeTimesRewardImg");
    wiring.Link(dialog.MainPlayButton, links.castButton, "DialogCaughtFishControl.MainPlayButton");
    wiring.Link(dialog.UpgradeButtonsControlScript, links.upgrades,
                "DialogCaughtFishControl.UpgradeButtonsControlScript");
    // The pair counts as one recorded reference: SceneWiring checks each element, so a single null
    // button marks the whole entry as unset.
    wiring.Link(dialog.InteractionButtons,
                std::array<engine::Button*, 2>{sell.Get<engine::Button>(), video.Get<engine::Button>()},
                "DialogCaughtFishControl.InteractionButtons");
    // The listeners hold a reference to the dialog component, so it has to live as long as the
    // buttons can be tapped.
    sell.Get<engine::Button>()->AddListener([&dialog] { dialog.ToSellFish(); });
    video.Get<engine::Button>()->AddListener([&dialog] { dialog.DoubleProfit(); });
    wiring.Link(links.hook->DialogCaughtFishControllerScr, &dialog,
                "CheckCatch.DialogCaughtFishControllerScr");

    parts.AddWindow<WindowdnCaughtFish>(built, WindowdnCaughtFish::kId);
    return dialog;
}

}  // namespace game
