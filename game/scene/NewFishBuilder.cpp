/*
 * Assembles the new-fish pop-up in two phases. First the panel and its parts are created from the
 * "new_fish" layout, then a NewFishPopUpControl is added to the panel's content and linked to
 * those parts and to the catch hook. The links run both ways: the pop-up gets the hook, and the
 * hook gets the pop-up's window.
 */
#include "game/scene/NewFishBuilder.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/collection/NewFishPopUpControl.h"
#include "game/collection/WindowNewFish.h"
#include "game/run/CheckCatch.h"

namespace game {

NewFishPopUpControl& NewFishBuilder::Build(InterfaceParts& parts, CheckCatch& hook) {
    const InterfaceLook& look = parts.Look();
    InterfaceLayout layout(&parts.Resources(), "new_fish");
    const InterfaceParts::Panel built = parts.OpenPanel(WindowNewFish::kId, layout);
    engine::GameObject* panel = built.panel;
    engine::GameObject& frame = parts.Object("FishContentRect", panel, layout.Element("FishContentRect", {}));
    // Kept in a variable because it is used twice: to create the object and to give the skeleton
    // its data file.
    const InterfaceLook::Element pictureLook = layout.Element("FishPicture", {});
    auto& skeleton = parts.Object("FishPicture", &frame, pictureLook).Add<engine::SkeletonGraphic>();
    skeleton.dataFile = pictureLook.dataFile;
    skeleton.unscaledTime = true;
    engine::Text& name = parts.Text("NewFishName", panel, layout.Element("NewFishName", look.text));
    engine::Text& description =
        parts.Text("NewFishDescription", panel, layout.Element("NewFishDescription", look.text));
    engine::GameObject& awesome =
        parts.Button("AwesomeButton", panel, layout.Button("AwesomeButton", look.button));
    // Comes after the last element is requested from the layout; a new Element or Button call
    // belongs above it.
    layout.Finish();

    auto& popup = built.content->Add<NewFishPopUpControl>();
    SceneWiring& wiring = parts.Wiring();
    wiring.Link(popup.CheckCatch, &hook, "NewFishPopUpControl.CheckCatch");
    wiring.Link(popup.Name, &name, "NewFishPopUpControl.Name");
    wiring.Link(popup.Description, &description, "NewFishPopUpControl.Description");
    wiring.Link(popup.SkeletonGraphic, &skeleton, "NewFishPopUpControl.SkeletonGraphic");
    wiring.Link(popup.FishContentRect, &frame, "NewFishPopUpControl.FishContentRect");
    // The listener holds the pop-up by reference, so the component must live as long as the button
    // can be pressed.
    awesome.Get<engine::Button>()->AddListener([&popup] { popup.PressAwesome(); });

    wiring.Link(popup.window, &parts.AddWindow<WindowNewFish>(built, WindowNewFish::kId),
                "NewFishPopUpControl.window");
    // Reads popup.window, so it has to follow the link that fills that field.
    wiring.Link(hook.NewFishWindow, popup.window, "CheckCatch.NewFishWindow");
    return popup;
}

}  // namespace game
