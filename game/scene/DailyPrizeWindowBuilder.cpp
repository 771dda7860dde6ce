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

const engine::JsonReader::Ranges& DailyPrizeWindowBuilder::Layout::Ranges() {
    static const engine::JsonReader::Ranges ranges = WindowLayout::MakeRanges({
        {"panel", WindowLayout::PanelKeys()},
        {"coins", WindowLayout::PlacementKeys()},
        {"amount", WindowLayout::PlacementKeys()},
        {"amount", {{"fontScale", {0.1, 4.0}}}},
        {"close", WindowLayout::PlacementKeys()},
    });
    return ranges;
}

DailyPrizeWindowBuilder::Layout DailyPrizeWindowBuilder::Layout::Read(WindowLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    WindowLayout::Read(root.Child("panel"), layout.panel);
    engine::JsonReader coins = root.Child("coins");
    coins.Read("image", layout.coinImage);
    WindowLayout::Read(std::move(coins), layout.coins);
    engine::JsonReader amount = root.Child("amount");
    amount.Read("fontScale", layout.amountFontScale);
    WindowLayout::Read(std::move(amount), layout.amount);
    engine::JsonReader close = root.Child("close");
    close.Read("key", layout.closeKey);
    WindowLayout::Read(std::move(close), layout.close);
    root.Finish();
    return layout;
}

WindowDailyPrize& DailyPrizeWindowBuilder::Build(DailyGiftControl& gift) {
    engine::Scene& scene = m_kit.Scene();
    WindowLayout file(scene.GetServices().resources, kLayoutFile, Layout::Ranges());
    const Layout layout = Layout::Read(file);
    const WindowKit::PanelStyle& look = m_kit.Look();
    const WindowKit::Panel built =
        m_kit.BuildPanel("DailyPrizePanel", layout.panel.size, layout.panel.titleKey, layout.panel.titleY);
    engine::GameObject& panel = *built.panel;
    engine::GameObject& coins = scene.Create("DailyPrizeCoins", &panel);
    coins.Add<engine::UIRect>().Place(layout.coins.anchor, layout.coins.offset, layout.coins.size);
    coins.Add<engine::Image>().sprite = layout.coinImage;
    engine::Text& amount = m_kit.BuildText("DailyPrizeText", panel, layout.amount.anchor, layout.amount.size,
                                           look.fontSize * layout.amountFontScale);
    amount.color = look.titleColor;
    engine::GameObject& close = m_kit.BuildButton("DailyPrizeCloseButton", panel, layout.close.anchor,
                                                  layout.close.size, look.greenButton, layout.closeKey);
    auto& window = WindowKit::AddWindow<WindowDailyPrize>(built, WindowDailyPrize::kId);
    window.CoinsTs = &coins;
    window.CloseButton = close.Get<engine::Button>();
    window.DailyGiftControl = &gift;
    window.CloseButton->AddListener([&window] { window.AnimAndClose(); });
    gift.WindowDailyPrizeScript = &window;
    gift.DailyPrizeText = &amount;
    return window;
}

}  // namespace game
