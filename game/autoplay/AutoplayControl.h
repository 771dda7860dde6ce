#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "game/autoplay/AutoplayStrategy.h"
#include "game/autoplay/HookSteering.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Input;
class Scene;
}  // namespace engine

namespace sdk {
class SimulatedAdNetwork;
}

namespace game {

class FishScript;
class RodScript;
class Swipe;
class UpgradeButtonsControl;
class UIWindow;

/// A bot that plays the game through the same finger and back key a player has: it casts, steers the
/// hook under fish and around rubbish, acknowledges every pop-up, sells (sometimes after watching the
/// offered video) and buys upgrades by its strategy. It only looks at what the screen shows: buttons,
/// windows, the hook and the fish in the water.
class AutoplayControl : public engine::Component {
public:
    struct Settings {
        AutoplayStrategyKind strategy = AutoplayStrategyKind::Cheapest;
        std::uint32_t seed = 1;
        /// The share of offered videos the bot watches.
        double videoChance = 0.5;
        /// Seconds between two taps, as a player's eye and thumb need.
        double reaction = 0.35;
        bool steer = true;
    };

    /// Adds the bot to a running scene, on an object of its own.
    static AutoplayControl& AddTo(engine::Scene& scene, const Settings& settings);

    Settings settings;
    /// While set, the bot finishes the run and the windows on screen but casts no more: the moment to
    /// put the game away.
    bool windDown = false;

    void Start() override;
    void Update() override;

    /// Between runs, no window and no advertisement on screen: the game can be left without loss.
    bool AtRest() const;
    /// Runs cast and purchases made by the bot so far.
    int Casts() const { return m_casts; }
    int Purchases() const { return m_purchases; }

private:
    void Steer(const RodScript& rod);
    void LiftFinger();
    std::vector<HookSteering::Target> TargetsInTheWater() const;
    void FindFish();
    void Decide();
    bool CloseAdvertisement();
    void AnswerWindow(const UIWindow& window);
    void SellOrWatch();
    bool Upgrade();
    bool Tap(const std::string& name);
    AutoplayStrategy::Offers Offers() const;
    double Now() const;

    engine::Input* m_input = nullptr;
    const engine::Camera* m_camera = nullptr;
    RodScript* m_rod = nullptr;
    Swipe* m_swipe = nullptr;
    UpgradeButtonsControl* m_upgrades = nullptr;
    const sdk::SimulatedAdNetwork* m_ads = nullptr;
    std::vector<const FishScript*> m_fish;
    std::mt19937 m_random;
    double m_nextDecision = 0.0;
    std::optional<double> m_adSince;
    std::optional<bool> m_watchThisVideo;
    bool m_running = false;
    bool m_fingerDown = false;
    engine::Vec2 m_finger;
    engine::Vec2 m_grip;
    float m_gripHookX = 0.0f;
    int m_casts = 0;
    int m_purchases = 0;
};

}  // namespace game
