#pragma once

#include "game/scene/InterfaceLayout.h"
#include "game/scene/InterfaceParts.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class CheckCatch;
class DepthCounter;
class PlayButton;
class RodScript;
class ScoreboardControl;
class TestInterfaceRegistration;
class UpgradeButtonsControl;

/// Assembles the play screen's own interface from data/ui/hud.json: the depth and catch counters, the
/// cast button, the tutorial's tips, the money display, the upgrade buttons, the floating price labels
/// and the coin flight. Its parts are built at different moments of the scene's assembly, since
/// creation order is Awake order.
class HudBuilder {
public:
    explicit HudBuilder(InterfaceParts& parts);

    /// The plate with the depth and the number of fish caught.
    DepthCounter& BuildCounters(RodScript& rod, UpgradeButtonsControl& upgrades);
    /// The cast button with its label; usable once the start is over.
    engine::Button& BuildCastButton(TestInterfaceRegistration& registry);
    /// The text of the tutorial's swipe tip, under the tip's hand.
    void BuildSwipeHint(engine::GameObject& tip);

    /// What the rest of the play screen's interface points at.
    struct Links {
        ScoreboardControl* scoreboard = nullptr;
        UpgradeButtonsControl* upgrades = nullptr;
        RodScript* rod = nullptr;
        CheckCatch* hook = nullptr;
        PlayButton* playButton = nullptr;
        engine::Button* castButton = nullptr;
    };
    /// The cast tip, the money display, the upgrade buttons, the price labels and the coin flight.
    void BuildInterface(const Links& links);
    /// The tip at the line button, which the sell dialog shows after the first sale.
    const InterfaceParts::TutorialTip& UpgradeTip() const { return m_upgradeTip; }

private:
    void BuildCastTip(const Links& links);
    void BuildMoney(ScoreboardControl& scoreboard);
    void BuildUpgradeButtons(const Links& links);
    engine::GameObject& BuildUpgradeButton(const char* name, engine::Text*& value, engine::Text*& price);
    void BuildPriceLabels(CheckCatch& hook);
    void BuildCoinFlight();

    InterfaceParts& m_parts;
    InterfaceLayout m_layout;
    engine::GameObject* m_moneyIcon = nullptr;
    InterfaceParts::TutorialTip m_upgradeTip;
};

}  // namespace game
