#pragma once

#include "engine/core/Vec2.h"
#include "game/scene/InterfaceLayout.h"

#include <cstddef>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class AchievementControl;
class UpgradeButtonsControl;
class WindowAchievements;
class WindowKit;

/// Builds the home screen's achievements button with its mark and the achievement list window
/// ("Achievements") it opens: one row per achievement in a scroll view, each with its caption,
/// progress bar, reward and claim button. Its layout is data/ui/WindowAchievements.json.
class AchievementsWindowBuilder {
public:
    static constexpr const char* kLayoutFile = "WindowAchievements";

    /// One row of the list, its parts placed inside it.
    struct Row {
        engine::Vec2 size{820.0f, 230.0f};
        float spacing = 20.0f;
        std::string image = "art/ui/day_card.svg";
        std::string readyImage = "art/ui/day_card_taken.svg";
        InterfaceLayout::Placement caption{{0.37f, 0.25f}, {}, {540.0f, 80.0f}};
        float captionFontScale = 0.6f;
        InterfaceLayout::Placement bar{{0.37f, 0.6f}, {}, {520.0f, 44.0f}};
        std::string barImage = "art/ui/toggle_track.svg";
        std::string barFillImage = "art/ui/button_green.svg";
        InterfaceLayout::Placement reward{{0.37f, 0.85f}, {}, {540.0f, 50.0f}};
        float rewardFontScale = 0.5f;
        InterfaceLayout::Placement claim{{0.85f, 0.5f}, {}, {200.0f, 120.0f}};
        std::string claimImage = "art/ui/button_yellow.svg";
        std::string claimKey = "game_claim";
    };

    struct Layout {
        InterfaceLayout::HomeWindow home{.button = {{1.0f, 0.0f}, {-100.0f, 290.0f}, {140.0f, 140.0f}},
                                         .buttonPicture = "anim/achievements_icon.json",
                                         .panel = {{1000.0f, 1600.0f}, 0.05f, "game_achievements_title"},
                                         .close = {{0.93f, 0.04f}, {}, {110.0f, 110.0f}}};
        InterfaceLayout::Placement scroll{{0.5f, 0.55f}, {}, {940.0f, 1360.0f}};
        float decelerationRate = 0.135f;
        Row row;

        static Layout Read(InterfaceLayout& file);
    };

    AchievementsWindowBuilder(const WindowKit& kit, UpgradeButtonsControl* upgrades)
        : m_kit(kit), m_upgrades(upgrades) {}

    WindowAchievements& Build();

private:
    void BuildButton(WindowAchievements& window);
    void BuildList(WindowAchievements& window, engine::GameObject& panel);
    void BuildRow(std::size_t index, engine::GameObject& content);

    const WindowKit& m_kit;
    UpgradeButtonsControl* m_upgrades;
    Layout m_layout;
    AchievementControl* m_control = nullptr;
};

}  // namespace game
