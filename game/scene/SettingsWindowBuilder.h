#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "game/scene/InterfaceLayout.h"

#include <string>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class SettingsControl;
class TestInterfaceRegistration;
class WindowKit;
class WindowLanguage;
class WindowRateUs;
class WindowSettings;

/// Builds the home screen's settings button and the settings panel it opens ("Settings"): the sound
/// and music switches, the language and rate links and the close button. Its layout is
/// data/ui/WindowSettings.json.
class SettingsWindowBuilder {
public:
    static constexpr const char* kLayoutFile = "WindowSettings";

    struct Layout {
        InterfaceLayout::Placement button{{1.0f, 0.0f}, {-100.0f, 110.0f}, {140.0f, 140.0f}};
        std::string buttonImage = "art/ui/icon_settings.svg";
        InterfaceLayout::PanelLook panel{{900.0f, 1100.0f}, 0.1f, "game_settings"};
        InterfaceLayout::Placement close{{0.92f, 0.06f}, {}, {110.0f, 110.0f}};
        std::string closeImage = "art/ui/icon_close.svg";
        /// The rows of the two switches, as fractions of the panel's height, and their columns.
        float soundRow = 0.28f;
        float musicRow = 0.43f;
        float iconColumn = 0.17f;
        float labelColumn = 0.44f;
        float toggleColumn = 0.76f;
        engine::Vec2 iconSize{110.0f, 110.0f};
        engine::Vec2 labelSize{330.0f, 100.0f};
        float labelFontScale = 0.8f;
        std::string soundIcon = "art/ui/icon_sound.svg";
        std::string musicIcon = "art/ui/icon_music.svg";
        engine::Vec2 toggleSize{210.0f, 104.0f};
        engine::Vec2 knobSize{88.0f, 88.0f};
        /// The knob's x in the "on" position, from the switch's centre; "off" is its mirror.
        float knobX = 52.0f;
        float toggleSpeed = 4.0f;
        engine::Color onColor{88, 190, 80, 255};
        engine::Color offColor{160, 160, 160, 255};
        std::string toggleImage = "art/ui/toggle_track.svg";
        std::string knobImage = "art/ui/toggle_knob.svg";
        float languageRow = 0.62f;
        float rateRow = 0.78f;
        engine::Vec2 linkSize{600.0f, 130.0f};
        std::string soundKey = "game_sound";
        std::string musicKey = "game_music";
        std::string languageKey = "game_language";
        std::string rateKey = "game_rate_us";

        static Layout Read(InterfaceLayout& file);
    };

    SettingsWindowBuilder(const WindowKit& kit, TestInterfaceRegistration* registry)
        : m_kit(kit), m_registry(registry) {}

    /// The windows that the panel opens are built after it, so that they draw over it: the caller
    /// connects them with Connect.
    WindowSettings& Build();
    /// Points the panel's language and rate links at their windows.
    void Connect(WindowLanguage& language, WindowRateUs& rateUs);

private:
    /// One row of the panel: the icon, the label and the switch of type `Toggle` named `name`, whose
    /// taps call `change` on the settings control and then animate the switch.
    template <typename Toggle>
    void BuildSwitchRow(SettingsControl& control, void (SettingsControl::*change)(), const std::string& name,
                        float row, const std::string& icon, const std::string& key);

    const WindowKit& m_kit;
    TestInterfaceRegistration* m_registry;
    Layout m_layout;
    WindowSettings* m_window = nullptr;
    engine::Button* m_languageButton = nullptr;
    engine::Button* m_rateButton = nullptr;
};

}  // namespace game
