/*
 * Assembles the daily prize window from scene objects and ties it to the gift model. The layout is
 * read first, the panel's parts are created from it, and the window component is added last and
 * given pointers to them. The links run both ways: the window holds the model, and the model holds
 * the window and the amount text.
 */
#include "game/scene/DailyPrizeWindowBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/rewards/DailyGiftControl.h"
#include "game/rewards/WindowDailyPrize.h"
#include "game/scene/WindowKit.h"

namespace game {

DailyPrizeWindowBuilder::Layout DailyPrizeWindowBuilder::Layout::Read(InterfaceLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    InterfaceLayout::Read(root.Child("panel"), layout.panel);
    InterfaceLayout::Read(root.Child("coins"), layout.coins, "image", layout.coinImage);
    InterfaceLayout::Read(root.Child("amount"), layout.amount, "fontScale", layout.amountFontScale);
    InterfaceLayout::Read(root.Child("close"), layout.close, "key", layout.closeKey);
    root.Finish();
    return layout;
}

WindowDailyPrize& DailyPrizeWindowBuilder::Build(DailyGiftControl& gift) {
    engine::Scene& scene = m_kit.Scene();
    const Layout layout = InterfaceLayout::ReadWindow<Layout>(scene.GetServices().resources, kLayoutFile);
    const WindowKit::PanelStyle& look = m_kit.Look();
    const WindowKit::Panel built = m_kit.BuildPanel("DailyPrizePanel", layout.panel);
    engine::GameObject& panel = *built.panel;
    engine::GameObject& coins = scene.Create("DailyPrizeCoins", &panel);
    coins.Add<engine::UIRect>().Place(layout.coins.anchor, layout.coins.offset, layout.coins.size);
    coins.Add<engine::Image>().sprite = layout.coinImage;
    // The layout scales the common font size: with the default scale of 1.5, a look of 40 gives
    // 60.
    engine::Text& amount = m_kit.BuildText("DailyPrizeText", panel, layout.amount.anchor, layout.amount.size,
                                           look.fontSize * layout.amountFontScale);
    amount.color = look.titleColor;
    engine::GameObject& close =
        m_kit.BuildButton("DailyPrizeCloseButton", &panel, layout.close, look.greenButton, layout.closeKey);
    auto& window = WindowKit::AddWindow<WindowDailyPrize>(built, WindowDailyPrize::kId);
    window.CoinsTs = &coins;
    window.CloseButton = close.Get<engine::Button>();
    window.DailyGiftControl = &gift;
    // The listener holds a reference to the window, so the window must live as long as this button
    // can be pressed.
    window.CloseButton->AddListener([&window] { window.AnimAndClose(); });
    // From here the model holds plain pointers into this window and must not use them after its
    // objects are destroyed.
    gift.WindowDailyPrizeScript = &window;
    gift.DailyPrizeText = &amount;
    return window;
}

}  // namespace game
