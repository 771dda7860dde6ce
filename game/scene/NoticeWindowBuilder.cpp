/*
 * Reads a notice window's layout and builds the panel, message and button from it. Build loads the
 * file through InterfaceLayout::ReadWindow with this Layout type and returns the panel and the
 * button, with no listener bound.
 */
#include "game/scene/NoticeWindowBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

NoticeWindowBuilder::Layout NoticeWindowBuilder::Layout::Read(InterfaceLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    InterfaceLayout::Read(root.Child("panel"), layout.panel);
    engine::JsonReader message = root.Child("message");
    // The key and font scale are read before the message reader is moved into the placement read
    // below; afterwards it must not be used here.
    message.Read("key", layout.messageKey);
    message.Read("fontScale", layout.messageFontScale);
    InterfaceLayout::Read(std::move(message), layout.message);
    InterfaceLayout::Read(root.Child("button"), layout.button, "key", layout.buttonKey);
    root.Finish();
    return layout;
}

NoticeWindowBuilder::Built NoticeWindowBuilder::Build(const std::string& file,
                                                      const std::string& buttonName) const {
    const Layout layout = InterfaceLayout::ReadWindow<Layout>(m_kit.Scene().GetServices().resources, file);
    const WindowKit::PanelStyle& look = m_kit.Look();
    Built built;
    built.panel = m_kit.BuildPanel(file, layout.panel);
    // The size is the kit's font size times the scale: with the default 0.6, a kit size of 50
    // gives 30. The object takes the file's name plus "Text".
    engine::Text& message =
        m_kit.BuildText(file + "Text", *built.panel.panel, layout.message.anchor, layout.message.size,
                        look.fontSize * layout.messageFontScale, layout.messageKey);
    message.wrap = true;
    message.bold = false;
    built.button =
        m_kit.BuildButton(buttonName, built.panel.panel, layout.button, look.greenButton, layout.buttonKey)
            .Get<engine::Button>();
    return built;
}

}  // namespace game
