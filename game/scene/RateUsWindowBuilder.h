#pragma once

#include "engine/core/Vec2.h"
#include "game/scene/InterfaceLayout.h"

#include <string>

namespace game {

class WindowKit;
class WindowRateUs;

/// Builds the rate-us window ("WindowRateUs"): a row of stars, a line of text, the rate button and the
/// close button. Its layout is data/ui/WindowRateUs.json.
class RateUsWindowBuilder {
public:
    static constexpr const char* kLayoutFile = "WindowRateUs";

    struct Layout {
        InterfaceLayout::PanelLook panel{{860.0f, 860.0f}, 0.13f, "game_rate_title"};
        float starsRow = 0.36f;
        int stars = 5;
        engine::Vec2 starSize{120.0f, 120.0f};
        float starStep = 135.0f;
        std::string starImage = "art/ui/star.svg";
        InterfaceLayout::Placement message{{0.5f, 0.57f}, {}, {740.0f, 200.0f}};
        float messageFontScale = 0.6f;
        std::string messageKey = "game_rate_text";
        InterfaceLayout::Placement rate{{0.5f, 0.82f}, {}, {420.0f, 130.0f}};
        std::string rateKey = "game_rate";
        InterfaceLayout::Placement close{{0.92f, 0.07f}, {}, {110.0f, 110.0f}};
        std::string closeImage = "art/ui/icon_close.svg";

        static Layout Read(InterfaceLayout& file);
    };

    explicit RateUsWindowBuilder(const WindowKit& kit) : m_kit(kit) {}

    WindowRateUs& Build();

private:
    const WindowKit& m_kit;
};

}  // namespace game
