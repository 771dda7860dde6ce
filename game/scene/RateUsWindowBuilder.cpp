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
namespace {

constexpr engine::NumberRange kFraction{0.0, 1.0};
constexpr engine::NumberRange kCanvasSize{1.0, 4000.0};

}  // namespace

const engine::JsonReader::Ranges& RateUsWindowBuilder::Layout::Ranges() {
    static const engine::JsonReader::Ranges ranges = WindowLayout::MakeRanges({
        {"panel", WindowLayout::PanelKeys()},
        {"stars",
         {{"row", kFraction}, {"count", {0.0, 10.0}}, {"size", kCanvasSize}, {"step", {0.0, 1000.0}}}},
        {"message", WindowLayout::PlacementKeys()},
        {"message", {{"fontScale", {0.1, 4.0}}}},
        {"rate", WindowLayout::PlacementKeys()},
        {"close", WindowLayout::PlacementKeys()},
    });
    return ranges;
}

RateUsWindowBuilder::Layout RateUsWindowBuilder::Layout::Read(WindowLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    WindowLayout::Read(root.Child("panel"), layout.panel);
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
    WindowLayout::Read(std::move(message), layout.message);
    engine::JsonReader rate = root.Child("rate");
    rate.Read("key", layout.rateKey);
    WindowLayout::Read(std::move(rate), layout.rate);
    engine::JsonReader close = root.Child("close");
    close.Read("image", layout.closeImage);
    WindowLayout::Read(std::move(close), layout.close);
    root.Finish();
    return layout;
}

WindowRateUs& RateUsWindowBuilder::Build() {
    engine::Scene& scene = m_kit.Scene();
    WindowLayout file(scene.GetServices().resources, kLayoutFile, Layout::Ranges());
    const Layout layout = Layout::Read(file);
    const WindowKit::PanelStyle& look = m_kit.Look();
    const WindowKit::Panel built =
        m_kit.BuildPanel("RateUs", layout.panel.size, layout.panel.titleKey, layout.panel.titleY);
    engine::GameObject& panel = *built.panel;
    for (int i = 0; i < layout.stars; ++i) {
        engine::GameObject& star = scene.Create("RateUsStar", &panel);
        const float x =
            (static_cast<float>(i) - static_cast<float>(layout.stars - 1) / 2.0f) * layout.starStep;
        star.Add<engine::UIRect>().Place({0.5f, layout.starsRow}, {x, 0.0f}, layout.starSize);
        star.Add<engine::Image>().sprite = layout.starImage;
    }
    engine::Text& message = m_kit.BuildText("RateUsText", panel, layout.message.anchor, layout.message.size,
                                            look.fontSize * layout.messageFontScale, layout.messageKey);
    message.wrap = true;
    message.bold = false;
    engine::GameObject& rate = m_kit.BuildButton("RateUsButton", panel, layout.rate.anchor, layout.rate.size,
                                                 look.greenButton, layout.rateKey);
    engine::GameObject& close = m_kit.BuildButton("RateUsCloseButton", panel, layout.close.anchor,
                                                  layout.close.size, layout.closeImage, {});
    auto& window = WindowKit::AddWindow<WindowRateUs>(built, WindowRateUs::kId);
    rate.Get<engine::Button>()->AddListener([&window] { window.RateUs(); });
    close.Get<engine::Button>()->AddListener([&window] { window.CloseRateUs(); });
    return window;
}

}  // namespace game
