#pragma once

#include "engine/core/Vec2.h"
#include "game/scene/InterfaceLayout.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class DailyGiftControl;
class TestInterfaceRegistration;
class WindowDaily;
class WindowKit;

/// Builds the home screen's daily button with its notification mark, the daily window ("Daily") it
/// opens with the seven day cards (days 1 to 4 small, 5 and 6 larger, 7 the largest), and the gift
/// model on the window. Its layout is data/ui/WindowDaily.json.
class DailyWindowBuilder {
public:
    static constexpr const char* kLayoutFile = "WindowDaily";

    /// One row of day cards: its height in the panel, the cards' size and the step between them.
    struct CardRow {
        float row = 0.3f;
        engine::Vec2 size{190.0f, 250.0f};
        float step = 210.0f;
    };

    struct Layout {
        InterfaceLayout::HomeWindow home{.button = {{0.0f, 0.0f}, {100.0f, 290.0f}, {140.0f, 140.0f}},
                                         .buttonPicture = "art/ui/icon_gift.svg",
                                         .panel = {{960.0f, 1380.0f}, 0.07f, "game_daily_title"}};
        CardRow small{0.27f, {200.0f, 260.0f}, 215.0f};
        CardRow average{0.52f, {330.0f, 280.0f}, 360.0f};
        CardRow big{0.79f, {620.0f, 360.0f}, 0.0f};
        std::string cardImage = "art/ui/day_card.svg";
        std::string takenCardImage = "art/ui/day_card_taken.svg";
        std::string coinImage = "art/ui/coins_pile.svg";
        std::string checkImage = "art/ui/icon_check.svg";
        /// The day label's height as a fraction of the card's, and its font scale.
        float labelY = 0.13f;
        float labelFontScale = 0.55f;
        float coinY = 0.58f;
        engine::Vec2 checkSize{90.0f, 90.0f};
        std::string dayKey = "game_day";
        std::string coinClips = "clips/daily_coins.json";

        static Layout Read(InterfaceLayout& file);
    };

    DailyWindowBuilder(const WindowKit& kit, TestInterfaceRegistration* registry)
        : m_kit(kit), m_registry(registry) {}

    /// The window and its model; the prize window is built after it (it draws over it) and connected
    /// by the caller.
    WindowDaily& Build();
    DailyGiftControl& Control() const { return *m_control; }

private:
    void BuildCard(engine::GameObject& panel, int index, const CardRow& row, float x);

    const WindowKit& m_kit;
    TestInterfaceRegistration* m_registry;
    Layout m_layout;
    DailyGiftControl* m_control = nullptr;
};

}  // namespace game
