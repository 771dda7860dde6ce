/*
 * Reads the window's layout, then builds its objects from it with the window kit. Everything hangs
 * under one panel: the stars, the message and two buttons. The WindowRateUs component is added
 * after them, and the buttons are then wired to it.
 */
#include "game/scene/RateUsWindowBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/scene/WindowKit.h"
#include "game/ui/WindowRateUs.h"

namespace game {
// Starts from the defaults in Layout and hands each member to the reader to be overwritten.
RateUsWindowBuilder::Layout RateUsWindowBuilder::Layout::Read(InterfaceLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    InterfaceLayout::Read(root.Child("panel"), layout.panel);
    engine::JsonReader stars = root.Child("stars");
    stars.Read("row", layout.starsRow);
    stars.Read("count", layout.stars);
    stars.Read("size", layout.starSize);
    stars.Read("step", layout.starStep);
    stars.Read("image", layout.starImage);
    stars.Finish();
    engine::JsonReader message = root.Child("message");
    message.Read("key", layout.messageKey);
    message.Read("fontScale", layout.messageFontScale);
    // The reader is moved away here, so the keys particular to the message have to be read before
    // this line.
    InterfaceLayout::Read(std::move(message), layout.message);
    InterfaceLayout::Read(root.Child("rate"), layout.rate, "key", layout.rateKey);
    InterfaceLayout::Read(root.Child("close"), layout.close, "image", layout.closeImage);
    root.Finish();
    return layout;
}

WindowRateUs& RateUsWindowBuilder::Build() {
    engine::Scene& scene = m_kit.Scene();
    const Layout layout = InterfaceLayout::ReadWindow<Layout>(scene.GetServices().resources, kLayoutFile);
    const WindowKit::PanelStyle& look = m_kit.Look();
    const WindowKit::Panel built = m_kit.BuildPanel("RateUs", layout.panel);
    engine::GameObject& panel = *built.panel;
    for (int i = 0; i < layout.stars; ++i) {
        engine::GameObject& star = scene.Create("RateUsStar", &panel);
        // Centres the row on the panel whatever the count: 5 stars with a step of 135 stand at
        // -270, -135, 0, 135 and 270, and 4 stars at -202.5, -67.5, 67.5 and 202.5.
        const float x =
            (static_cast<float>(i) - static_cast<float>(layout.stars - 1) / 2.0f) * layout.starStep;
        star.Add<engine::UIRect>().Place({0.5f, layout.starsRow}, {x, 0.0f}, layout.starSize);
        star.Add<engine::Image>().sprite = layout.starImage;
    }
    engine::Text& message = m_kit.BuildText("RateUsText", panel, layout.message.anchor, layout.message.size,
                                            look.fontSize * layout.messageFontScale, layout.messageKey);
    message.wrap = true;
    message.bold = false;
    engine::GameObject& rate =
        m_kit.BuildButton("RateUsButton", &panel, layout.rate, look.greenButton, layout.rateKey);
    // The close button shows only its image, hence the empty label key.
    engine::GameObject& close =
        m_kit.BuildButton("RateUsCloseButton", &panel, layout.close, layout.closeImage, {});
    auto& window = WindowKit::AddWindow<WindowRateUs>(built, WindowRateUs::kId);
    // The listeners keep a reference to the window, so it has to live as long as its buttons can
    // be clicked.
    rate.Get<engine::Button>()->AddListener([&window] { window.RateUs(); });
    close.Get<engine::Button>()->AddListener([&window] { window.CloseRateUs(); });
    return window;
}

}  // namespace game
