/*
 * Builds the quit alert: opens a panel from the layout, places two buttons on it, then adds the
 * window component and connects each button to one of its methods.
 */
#include "game/scene/QuitAlertBuilder.h"

#include "engine/ui/Button.h"
#include "game/ui/WindowAlertToQuitTheGame.h"

namespace game {

void QuitAlertBuilder::Build(InterfaceParts& parts) {
    const InterfaceLook& look = parts.Look();
    InterfaceLayout layout(&parts.Resources(), "quit_alert");
    const InterfaceParts::Panel built = parts.OpenPanel(kId, layout);
    engine::GameObject& quit =
        parts.Button("QuitButton", built.panel, layout.Button("QuitButton", look.button));
    engine::GameObject& cancel =
        parts.Button("CancelButton", built.panel, layout.Button("CancelButton", look.button));
    layout.Finish();
    auto& alert = parts.AddWindow<WindowAlertToQuitTheGame>(built, kId);
    // Both listeners hold the alert by reference, so it must outlive any click on these buttons.
    quit.Get<engine::Button>()->AddListener([&alert] { alert.QuitTheGame(); });
    cancel.Get<engine::Button>()->AddListener([&alert] { alert.CloseWindowAlertToQuitTheGame(); });
}

}  // namespace game
