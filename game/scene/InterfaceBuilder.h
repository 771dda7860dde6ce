#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/WindowKit.h"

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
class TestInterfaceRegistration;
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
        TestInterfaceRegistration* registry = nullptr;
    };

    InterfaceBuilder(engine::Scene& scene, const SceneConfig& config, Links links)
        : m_scene(scene), m_config(config), m_links(links), m_kit(scene, config.windows.look) {}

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
    /// The settings panel with its button, the language and rate-us windows it opens, and the
    /// notices that code opens by id.
    void BuildCatalogueWindows();
    void BuildOfflinePrize();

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
    WindowKit m_kit;
    engine::GameObject* m_moneyIcon = nullptr;
    TutorialTip m_upgradeTip;
    DialogCaughtFishControl* m_sellDialog = nullptr;
};

}  // namespace game
