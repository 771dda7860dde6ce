#pragma once

#include "engine/core/Color.h"
#include "game/scene/SceneConfig.h"

#include <string>

namespace engine {
class Application;
class Button;
class Camera;
class GameObject;
class ParticleEffect;
class SkeletonAnimation;
}  // namespace engine

namespace sdk {
class Analytics;
class Haptics;
}  // namespace sdk

namespace game {

class CheckCatch;
class GetTimeAndDate;
class PlayButton;
class RodScript;
class ScoreboardControl;
class TestInterfaceRegistration;
class UpgradeButtonsControl;

/// The platform services the play scene talks to; each may be absent.
struct PlatformServices {
    sdk::Haptics* haptics = nullptr;
    sdk::Analytics* analytics = nullptr;
};

/// The one place that assembles the play scene: which object carries which component and which
/// references point where. Values come from the scene configuration; creation order is Awake order.
class PlaySceneBuilder {
public:
    PlaySceneBuilder(engine::Application& app, const SceneConfig& config, PlatformServices services = {})
        : m_app(app), m_config(config), m_services(services) {}

    /// Creates every object, then begins the scene (every Awake runs before any Start).
    void Build();

private:
    void BuildCore();
    void BuildPlatformServices();
    void BuildCamera();
    void BuildBackdrop();
    void BuildDressing();
    void BuildSeaweed();
    void BuildFrogs();
    void BuildBobber();
    engine::GameObject& BuildPicture(const char* name, const SceneConfig::Picture& picture, int order,
                                     engine::GameObject* parent = nullptr);
    void BuildRunServices();
    void BuildAudio();
    void BuildFisherman();
    void BuildRod();
    void BuildHook(engine::GameObject& rod);
    void BuildSwipeTip(engine::GameObject& hook);
    void BuildHud();
    engine::GameObject& BuildBand(const char* name, const SceneConfig::Band& band, int order);
    engine::GameObject& BuildLabel(const char* name, const SceneConfig::TextLook& look);
    engine::ParticleEffect& BuildHookEffect(engine::GameObject& hook, const char* name, float direction,
                                            engine::Color color);

    engine::Application& m_app;
    const SceneConfig& m_config;
    PlatformServices m_services;
    // Wiring between the areas, filled as they are built.
    TestInterfaceRegistration* m_registry = nullptr;
    ScoreboardControl* m_scoreboard = nullptr;
    UpgradeButtonsControl* m_upgrades = nullptr;
    GetTimeAndDate* m_timeAndDate = nullptr;
    RodScript* m_rod = nullptr;
    CheckCatch* m_hook = nullptr;
    engine::Camera* m_camera = nullptr;
    engine::SkeletonAnimation* m_bobber = nullptr;
    PlayButton* m_playButton = nullptr;
    engine::Button* m_castButton = nullptr;
};

}  // namespace game
