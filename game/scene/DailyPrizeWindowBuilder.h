#pragma once

#include "engine/core/Vec2.h"
#include "game/scene/InterfaceLayout.h"

#include <string>

namespace game {

class DailyGiftControl;
class WindowDailyPrize;
class WindowKit;

/// Builds the daily prize window ("DailyPrize"): the coins the gift flies from, the amount and the
/// close button. Its layout is data/ui/WindowDailyPrize.json.
class DailyPrizeWindowBuilder {
public:
    static constexpr const char* kLayoutFile = "WindowDailyPrize";

    struct Layout {
        InterfaceLayout::PanelLook panel{{820.0f, 760.0f}, 0.14f, "game_daily_prize_title"};
        InterfaceLayout::Placement coins{{0.5f, 0.42f}, {}, {260.0f, 200.0f}};
        std::string coinImage = "art/ui/coins_pile.svg";
        InterfaceLayout::Placement amount{{0.5f, 0.66f}, {}, {700.0f, 130.0f}};
        float amountFontScale = 1.5f;
        InterfaceLayout::Placement close{{0.5f, 0.86f}, {}, {420.0f, 130.0f}};
        std::string closeKey = "game_claim";

        static Layout Read(InterfaceLayout& file);
    };

    explicit DailyPrizeWindowBuilder(const WindowKit& kit) : m_kit(kit) {}

    /// The window, connected to the gift model that opens it.
    WindowDailyPrize& Build(DailyGiftControl& gift);

private:
    const WindowKit& m_kit;
};

}  // namespace game
