#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "game/scene/SceneConfig.h"

#include <string>

namespace engine {
class Button;
class ClipPlayer;
class Image;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace game {

class CheckCatch;
class DialogCaughtFishControl;
class PlayButton;
class RodScript;
class ScoreboardControl;
class UpgradeButtonsControl;

/// Assembles the play screen's interface: the money display, the upgrade buttons, the floating price
/// labels, the coin flight and the pop-up windows (sell dialog, new species, no connection, quit
/// alert). Every fixed text is a localization key of the scene configuration.
class InterfaceBuilder {
public:
    /// What the interface points at in the rest of the scene.
    struct Links {
        ScoreboardControl* scoreboard = nullptr;
        UpgradeButtonsControl* upgrades = nullptr;
        RodScript* rod = nullptr;
        CheckCatch* hook = nullptr;
        PlayButton* playButton = nullptr;
        engine::Button* castButton = nullptr;
    };

    InterfaceBuilder(engine::Scene& scene, const SceneConfig& config, Links links)
        : m_scene(scene), m_config(config), m_links(links) {}

    /// The money display, the upgrade buttons, the price labels and the coin flight.
    void BuildHud();
    /// The windows; after BuildHud, since the sell dialog points at the upgrade buttons.
    void BuildWindows();
    /// The sell dialog, once the windows are built.
    const DialogCaughtFishControl* SellDialog() const { return m_sellDialog; }

private:
    void BuildMoney();
    void BuildUpgradeButtons();
    engine::GameObject& BuildUpgradeButton(const char* name, float column, const std::string& titleKey,
                                           engine::Text*& value, engine::Text*& price);
    void BuildPriceLabels();
    void BuildCoinFlight();
    void BuildSellDialog();
    void BuildNewFishPopup();
    void BuildNoInternetWindow();
    void BuildQuitAlert();

    /// A centred panel window: the window object with a shade over the whole screen and the content
    /// (the window's `windowObject`), which holds the panel picture with its title at `titleY` (a
    /// fraction of the panel's height). The shade stays outside the content, so that it covers the
    /// screen while the content scales.
    struct Panel {
        engine::GameObject* shade = nullptr;
        engine::GameObject* content = nullptr;
        engine::GameObject* panel = nullptr;
    };
    Panel BuildPanel(const std::string& name, engine::Vec2 size, const std::string& titleKey, float titleY);
    engine::GameObject& BuildButton(const char* name, engine::GameObject& parent, engine::Vec2 anchor,
                                    engine::Vec2 size, const std::string& image, const std::string& labelKey);
    engine::Text& BuildText(const char* name, engine::GameObject& parent, engine::Vec2 anchor,
                            engine::Vec2 size, float fontSize, const std::string& key = {});
    struct TutorialTip {
        engine::GameObject* group = nullptr;
        engine::Image* image = nullptr;
        engine::ClipPlayer* clip = nullptr;  ///< on the pointing hand
    };
    struct Hint {
        std::string key;
        engine::Vec2 anchor;  ///< in the parent, like the hint's offset and size
        engine::Vec2 offset;
        engine::Vec2 size;
        engine::Color color;
    };
    /// A hidden tutorial tip over `parent`: a pointing hand at `pointerAnchor`, which plays the tutorial
    /// clips, and a hint text.
    TutorialTip BuildTutorialTip(const char* name, engine::GameObject& parent, engine::Vec2 pointerAnchor,
                                 const Hint& hint);
    void BuildCastTip();

    engine::Scene& m_scene;
    const SceneConfig& m_config;
    Links m_links;
    engine::GameObject* m_moneyIcon = nullptr;
    TutorialTip m_upgradeTip;
    DialogCaughtFishControl* m_sellDialog = nullptr;
};

}  // namespace game
