#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "game/collection/MuseumControl.h"
#include "game/scene/InterfaceLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class AquariumControl;
class CheckCatch;
class GenerateFishControl;
class WindowKit;
class NewFishPopUpControl;
class TestInterfaceRegistration;
class UpgradeButtonsControl;
class WindowMuseum;
struct FishDataScript;

/// Assembles the museum: the home-screen icon, the window with its three tabs of aquarium tiles (one
/// per species of the catalogue, at the position of its id) and the museum's model. Its layout comes
/// from data/ui/WindowMuseum.json.
class MuseumBuilder {
public:
    /// The values of data/ui/WindowMuseum.json.
    struct Layout {
        std::string windowId = "Museum";
        int sortingOrder = 1050;
        engine::Vec2 iconAnchor{0.1f, 0.205f};
        engine::Vec2 iconSize{200.0f, 200.0f};
        std::string iconDataFile = "anim/museum_icon.json";
        std::string activeAnim = "Active";
        std::string idleAnim = "Idle";
        std::string alertAnim = "Alert";
        std::string sound = "Tap";
        InterfaceLayout::PanelLook panel{{1030.0f, 1720.0f}, 0.045f, "game_museum_title"};
        engine::Vec2 closeAnchor{0.93f, 0.04f};
        engine::Vec2 closeSize{110.0f, 110.0f};
        std::string closeImage = "art/ui/icon_close.svg";
        float tabRow = 0.11f;
        engine::Vec2 tabColumns{0.19f, 0.81f};  ///< first and last; the middle one sits halfway
        engine::Vec2 tabSize{300.0f, 120.0f};
        float tabFontScale = 0.75f;
        std::string tabImage = "art/ui/museum_tab.svg";
        std::string tabShadeImage = "art/ui/museum_tab_shade.svg";
        std::string tabMarkImage = "art/ui/museum_tab_mark.svg";
        engine::Vec2 tabMarkSize{54.0f, 54.0f};
        engine::Color accentColor{255, 255, 255, 255};
        engine::Color nonAccentColor{190, 220, 240, 255};
        std::vector<std::string> tabKeys{"game_museum_regular", "game_museum_rare", "game_museum_rubbish"};
        engine::Vec2 scrollAnchor{0.5f, 0.565f};
        engine::Vec2 scrollSize{960.0f, 1390.0f};
        float decelerationRate = 0.135f;
        int tileColumns = 2;
        engine::Vec2 tileSize{450.0f, 330.0f};
        engine::Vec2 tileSpacing{24.0f, 24.0f};
        float tileMargin = 12.0f;
        std::string frameImage = "art/ui/museum_tile.svg";
        std::string waterImage = "art/ui/museum_tile_water.svg";
        std::string lockImage = "art/ui/museum_tile_lock.svg";
        std::string badgeImage = "art/ui/badge_new.svg";
        engine::Vec2 badgeSize{120.0f, 120.0f};
        engine::Vec2 fishSize{230.0f, 150.0f};
        float rubbishFishScale = 0.8f;
        engine::Color closedTint{18, 40, 66, 235};
        float nameFontSize = 34.0f;
        engine::Color nameColor{255, 255, 255, 255};
        int fishMargin = 140;
        int fishSpeed = 50;

        /// A value missing, mistyped or out of its range is logged with its path and keeps its
        /// default.
        static Layout Read(InterfaceLayout& file);
    };

    /// What the museum points at in the rest of the scene.
    struct Links {
        TestInterfaceRegistration* registry = nullptr;
        game::CheckCatch* hook = nullptr;
        NewFishPopUpControl* popup = nullptr;
        const GenerateFishControl* spawner = nullptr;
        UpgradeButtonsControl* upgrades = nullptr;
        /// The species' picture in the tiles.
        std::string fishPicture;
    };

    /// A tab holds at most this many tiles; a catalogue id beyond it is refused.
    static constexpr int kMaxTiles = 256;

    MuseumBuilder(engine::Scene& scene, const WindowKit& widgets, const Layout& layout, Links links)
        : m_scene(scene), m_widgets(widgets), m_layout(layout), m_links(links) {}

    /// The window, its model and the icon; after the interface's windows, whose pop-up it fills.
    MuseumControl& Build();

    /// The catalogue entries of one kind by id: element k is the entry of id k, or null when none has
    /// that id. Ids below 0 or from kMaxTiles on are refused with a log line.
    static std::vector<std::shared_ptr<FishDataScript>> ById(
        const std::vector<std::shared_ptr<FishDataScript>>& entries, const char* kind);

private:
    using Tab = MuseumControl::MuseumClickState;
    void BuildIcon(WindowMuseum& window);
    void BuildTabButton(int index, engine::GameObject& panel, MuseumButton*& button);
    void BuildTab(Tab tab, engine::GameObject& panel,
                  const std::vector<std::shared_ptr<FishDataScript>>& species);
    AquariumControl& BuildTile(Tab tab, int id, engine::GameObject& content,
                               const std::shared_ptr<FishDataScript>& entry);

    engine::Scene& m_scene;
    const WindowKit& m_widgets;
    const Layout& m_layout;
    Links m_links;
    MuseumControl* m_museum = nullptr;
    WindowMuseum* m_window = nullptr;
};

}  // namespace game
