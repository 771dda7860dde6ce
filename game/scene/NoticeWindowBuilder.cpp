#include "game/scene/NoticeWindowBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

const engine::JsonReader::Ranges& NoticeWindowBuilder::Layout::Ranges() {
    static const engine::JsonReader::Ranges ranges = WindowLayout::MakeRanges({
        {"panel", WindowLayout::PanelKeys()},
        {"message", WindowLayout::PlacementKeys()},
        {"message", {{"fontScale", {0.1, 4.0}}}},
        {"button", WindowLayout::PlacementKeys()},
    });
    return ranges;
}

NoticeWindowBuilder::Layout NoticeWindowBuilder::Layout::Read(WindowLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    WindowLayout::Read(root.Child("panel"), layout.panel);
    engine::JsonReader message = root.Child("message");
    message.Read("key", layout.messageKey);
    message.Read("fontScale", layout.messageFontScale);
    WindowLayout::Read(std::move(message), layout.message);
    engine::JsonReader button = root.Child("button");
    button.Read("key", layout.buttonKey);
    WindowLayout::Read(std::move(button), layout.button);
    root.Finish();
    return layout;
}

NoticeWindowBuilder::Built NoticeWindowBuilder::Build(const std::string& file,
                                                      const std::string& buttonName) const {
    WindowLayout data(m_kit.Scene().GetServices().resources, file, Layout::Ranges());
    const Layout layout = Layout::Read(data);
    const WindowKit::PanelStyle& look = m_kit.Look();
    Built built;
    built.panel = m_kit.BuildPanel(file, layout.panel.size, layout.panel.titleKey, layout.panel.titleY);
    engine::Text& message =
        m_kit.BuildText(file + "Text", *built.panel.panel, layout.message.anchor, layout.message.size,
                        look.fontSize * layout.messageFontScale, layout.messageKey);
    message.wrap = true;
    message.bold = false;
    built.button = m_kit
                       .BuildButton(buttonName, *built.panel.panel, layout.button.anchor, layout.button.size,
                                    look.greenButton, layout.buttonKey)
                       .Get<engine::Button>();
    return built;
}

}  // namespace game
