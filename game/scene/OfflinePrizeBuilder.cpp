/*
 * Builds the offline-earnings window and shares its parts between two owners. WindowOfflineEarning
 * receives the coin and the collect button, while UpgradeButtonsControl receives the amount text,
 * the cap note and that same button. The parts come first, then the window component, then the
 * links that need both.
 */
#include "game/scene/OfflinePrizeBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/economy/WindowOfflineEarning.h"

namespace game {

void OfflinePrizeBuilder::Build(InterfaceParts& parts, UpgradeButtonsControl& upgrades) {
    const InterfaceLook& look = parts.Look();
    InterfaceLayout layout(&parts.Resources(), "offline_prize");
    const InterfaceParts::Panel built = parts.OpenPanel(WindowOfflineEarning::kId, layout);
    engine::GameObject* panel = built.panel;
    engine::GameObject& coin =
        parts.Picture("OfflineCoin", panel, layout.Element("OfflineCoin", {})).GetGameObject();
    engine::Text& amount = parts.Text("OfflineAmount", panel, layout.Element("OfflineAmount", look.text));
    engine::Text& cap =
        parts.Text("OfflineEarningsMaximum", panel, layout.Element("OfflineEarningsMaximum", look.text));
    engine::GameObject& collect =
        parts.Button("OfflineCollectButton", panel, layout.Button("OfflineCollectButton", look.button));
    layout.Finish();

    auto& window = parts.AddWindow<WindowOfflineEarning>(built, WindowOfflineEarning::kId);
    SceneWiring& wiring = parts.Wiring();
    wiring.Link(window.CoinsTs, &coin, "WindowOfflineEarning.CoinsTs");
    wiring.Link(window.CloseButton, &collect, "WindowOfflineEarning.CloseButton");
    // Collecting goes through AnimAndClose on the window, which the listener captures by
    // reference.
    collect.Get<engine::Button>()->AddListener([&window] { window.AnimAndClose(); });
    wiring.Link(upgrades.OfflineText, &amount, "UpgradeButtonsControl.OfflineText");
    // Links the note's game object rather than its text, since the field holds an object;
    // OfflineState gets the Text back from it with Get.
    wiring.Link(upgrades.OfflineEarningsMaximum, &cap.GetGameObject(),
                "UpgradeButtonsControl.OfflineEarningsMaximum");
    // The same object as WindowOfflineEarning.CloseButton, so a change to it through either link
    // shows in both.
    wiring.Link(upgrades.OfflineEarningCloseButton, &collect,
                "UpgradeButtonsControl.OfflineEarningCloseButton");
}

}  // namespace game
