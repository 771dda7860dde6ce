/*
 * Builds the "no_internet" window from its layout, with a text and an OK button that closes it.
 */
#include "game/scene/NoInternetBuilder.h"

#include "engine/ui/Button.h"
#include "game/ui/WindowNoInternetConnection.h"

namespace game {

void NoInternetBuilder::Build(InterfaceParts& parts) {
    const InterfaceLook& look = parts.Look();
    InterfaceLayout layout(&parts.Resources(), "no_internet");
    const InterfaceParts::Panel built = parts.OpenPanel(WindowNoInternetConnection::kId, layout);
    parts.Text("NoInternetText", built.panel, layout.Element("NoInternetText", look.text));
    engine::GameObject& ok =
        parts.Button("NoInternetOkButton", built.panel, layout.Button("NoInternetOkButton", look.button));
    layout.Finish();
    auto& window = parts.AddWindow<WindowNoInternetConnection>(built, WindowNoInternetConnection::kId);
    // The button is created before the window component exists, so its listener is bound only
    // here, and it needs that window to outlive it.
    ok.Get<engine::Button>()->AddListener([&window] { window.CloseWindowNoInternetConnection(); });
}

}  // namespace game
