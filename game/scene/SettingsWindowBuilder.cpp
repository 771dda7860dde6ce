/*
 * Turns the WindowSettings layout into the settings button, its panel and the controls on it,
 * using WindowKit for the common widgets. Build reads the layout into a member, which
 * BuildSwitchRow reads again for each switch, and keeps pointers to the window and the two link
 * buttons. Connect uses those pointers, so it must come after Build; the language and rate windows
 * are built in between. A tap on a switch goes to SettingsControl first and then to the toggle
 * component that shows the result.
 */
#include "game/scene/SettingsWindowBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/localization/WindowLanguage.h"
#include "game/scene/WindowKit.h"
#include "game/ui/MusicToggleController.h"
#include "game/ui/SettingsControl.h"
#include "game/ui/SoundToggleController.h"
#include "game/ui/WindowRateUs.h"
#include "game/ui/WindowSettings.h"

namespace game {
// Starts from the defaults of Layout's members and passes each field to a reader to be filled. The
// grouped sections use their own readers, each finished after its last key, and the root is
// finished at the end. A new key has to be read before the Finish call of its section.
SettingsWindowBuilder::Layout SettingsWindowBuilder::Layout::Read(InterfaceLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    InterfaceLayout::Read(root.Child("button"), layout.button);
    root.Read("buttonImage", layout.buttonImage);
    InterfaceLayout::Read(root.Child("close"), layout.close);
    root.Read("closeImage", layout.closeImage);
    InterfaceLayout::Read(root.Child("panel"), layout.panel);
    engine::JsonReader rows = root.Child("rows");
    rows.Read("sound", layout.soundRow);
    rows.Read("music", layout.musicRow);
    rows.Read("iconColumn", layout.iconColumn);
    rows.Read("labelColumn", layout.labelColumn);
    rows.Read("toggleColumn", layout.toggleColumn);
    rows.Read("iconSize", layout.iconSize);
    rows.Read("labelSize", layout.labelSize);
    rows.Read("labelFontScale", layout.labelFontScale);
    rows.Read("soundIcon", layout.soundIcon);
    rows.Read("musicIcon", layout.musicIcon);
    rows.Finish();
    engine::JsonReader toggle = root.Child("toggle");
    toggle.Read("size", layout.toggleSize);
    toggle.Read("knobSize", layout.knobSize);
    toggle.Read("knobX", layout.knobX);
    toggle.Read("speed", layout.toggleSpeed);
    toggle.Read("onColor", layout.onColor);
    toggle.Read("offColor", layout.offColor);
    toggle.Read("image", layout.toggleImage);
    toggle.Read("knobImage", layout.knobImage);
    toggle.Finish();
    engine::JsonReader links = root.Child("links");
    links.Read("language", layout.languageRow);
    links.Read("rate", layout.rateRow);
    links.Read("size", layout.linkSize);
    links.Finish();
    engine::JsonReader texts = root.Child("texts");
    texts.Read("soundKey", layout.soundKey);
    texts.Read("musicKey", layout.musicKey);
    texts.Read("languageKey", layout.languageKey);
    texts.Read("rateKey", layout.rateKey);
    texts.Finish();
    root.Finish();
    return layout;
}

WindowSettings& SettingsWindowBuilder::Build() {
    engine::Scene& scene = m_kit.Scene();
    // Stored in the member rather than a local, because BuildSwitchRow takes its sizes, colours
    // and pictures from m_layout. It must be filled before the first row is built.
    m_layout = InterfaceLayout::ReadWindow<Layout>(scene.GetServices().resources, kLayoutFile);
    const Layout& layout = m_layout;
    const WindowKit::PanelStyle& look = m_kit.Look();

    // The window sits on the home screen's button, which opens it; the panel is its content.
    engine::GameObject& button =
        m_kit.BuildButton("SettingsButton", nullptr, layout.button, layout.buttonImage, {});

    const WindowKit::Panel built = m_kit.BuildPanel("SettingsPanelWindow", layout.panel);
    // The window component lives on the button, not on the panel, and reaches the panel through
    // windowObject and the shade through inputBlocker.
    auto& window = button.Add<WindowSettings>();
    window.windowObject = built.content;
    window.inputBlocker = built.shade;
    window.InterfaceRegistration = m_registry;
    m_window = &window;
    button.Get<engine::Button>()->AddListener([&window] { window.OpenSettings(); });

    engine::GameObject& panel = *built.panel;
    // The rows find their parent through this component's game object, so it has to be added to
    // the panel itself.
    auto& control = panel.Add<SettingsControl>();
    BuildSwitchRow<SoundToggleController>(control, &SettingsControl::ChangeSoundState, "SoundToggle",
                                          layout.soundRow, layout.soundIcon, layout.soundKey);
    BuildSwitchRow<MusicToggleController>(control, &SettingsControl::ChangeMusicState, "MusicToggle",
                                          layout.musicRow, layout.musicIcon, layout.musicKey);
    // The link buttons get no listener here, since their target windows do not exist yet; Connect
    // adds them.
    m_languageButton = m_kit
                           .BuildButton("LanguageButton", panel, {0.5f, layout.languageRow}, layout.linkSize,
                                        look.blueButton, layout.languageKey)
                           .Get<engine::Button>();
    m_rateButton = m_kit
                       .BuildButton("RateButton", panel, {0.5f, layout.rateRow}, layout.linkSize,
                                    look.yellowButton, layout.rateKey)
                       .Get<engine::Button>();
    engine::GameObject& close =
        m_kit.BuildButton("SettingsCloseButton", &panel, layout.close, layout.closeImage, {});
    close.Get<engine::Button>()->AddListener([&window] { window.CloseSettings(); });
    // The layer is set on the parent of the content, one level above the object that the window
    // holds as windowObject.
    WindowKit::SetLayer(built.content->GetTransform().Parent()->GetGameObject(), WindowKit::kWindowLayer);
    return window;
}

// Requires a finished Build, as the three pointers are null until then. Each call adds listeners,
// so a second call would make one tap open the windows twice. Both windows are held by reference
// and must outlive the buttons.
void SettingsWindowBuilder::Connect(WindowLanguage& language, WindowRateUs& rateUs) {
    m_window->windowLanguage = &language;
    m_languageButton->AddListener([&language] { language.OpenLanguage(); });
    m_rateButton->AddListener([&rateUs] { rateUs.OpenRateUs(); });
}

// The definition can stay in this source file because the method is private and Build, its caller,
// creates both instantiations here. `change` is a pointer to a SettingsControl method, which lets
// one template serve both settings.
template <typename Toggle>
void SettingsWindowBuilder::BuildSwitchRow(SettingsControl& control, void (SettingsControl::*change)(),
                                           const std::string& name, float row, const std::string& icon,
                                           const std::string& key) {
    const Layout& layout = m_layout;
    engine::Scene& scene = m_kit.Scene();
    engine::GameObject& panel = control.GetGameObject();
    engine::GameObject& picture = scene.Create(name + "Icon", &panel);
    picture.Add<engine::UIRect>().Place({layout.iconColumn, row}, {}, layout.iconSize);
    picture.Add<engine::Image>().sprite = icon;
    // The label's size follows the common look: with a font size of 50 and the default scale of
    // 0.8 it is 40.
    engine::Text& label = m_kit.BuildText(name + "Label", panel, {layout.labelColumn, row}, layout.labelSize,
                                          m_kit.Look().fontSize * layout.labelFontScale, key);
    label.alignH = engine::DrawList::AlignH::Left;

    engine::GameObject& track =
        m_kit.BuildButton(name, panel, {layout.toggleColumn, row}, layout.toggleSize, layout.toggleImage, {});
    engine::GameObject& knob = scene.Create(name + "Knob", &track);
    auto& knobRect = knob.Add<engine::UIRect>();
    // Placed at the "on" position. With the defaults the knob's outer edge is 52 + 44 = 96 from
    // the centre of a track whose half width is 105, which leaves a margin of 9; a larger knob or
    // knobX has to fit the same sum.
    knobRect.Place({0.5f, 0.5f}, {layout.knobX, 0.0f}, layout.knobSize);
    auto& knobPicture = knob.Add<engine::Image>();
    knobPicture.sprite = layout.knobImage;
    // The button is on the track, so the knob lying over it must not catch the taps meant for it.
    knobPicture.raycastTarget = false;
    auto& toggle = track.Add<Toggle>();
    toggle.toggleBgImage = track.Get<engine::Image>();
    // The toggle is not given knobX as a number; this rect, already placed, is what it receives.
    toggle.HandleTransform = &knobRect;
    toggle.onColorBg = layout.onColor;
    toggle.offColorBg = layout.offColor;
    toggle.speed = layout.toggleSpeed;
    // `change` is copied into the listener, since the parameter is gone by the time of a tap,
    // while the two components are held by reference. The setting changes before the switch is
    // told to move.
    track.Get<engine::Button>()->AddListener([&control, change, &toggle] {
        (control.*change)();
        toggle.Switching();
    });
}

}  // namespace game
