#pragma once

#include "engine/core/Color.h"
#include "game/scene/InterfaceLook.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneWiring.h"

#include <memory>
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
class Notifications;
}  // namespace sdk

namespace game {

class CheckCatch;
class GenerateFishControl;
class GetTimeAndDate;
class HudBuilder;
class InterfaceParts;
class NewFishPopUpControl;
class PlayButton;
class RodScript;
class ScoreboardControl;
class TestInterfaceRegistration;
class UpgradeButtonsControl;

/// The platform services the play scene talks to; each may be absent.
struct PlatformServices {
    sdk::Haptics* haptics = nullptr;
    sdk::Analytics* analytics = nullptr;
    sdk::Notifications* notifications = nullptr;
};

/// The one place that assembles the play scene: which object carries which component and which
/// references point where. Values come from the scene configuration; creation order is Awake order.
class PlaySceneBuilder {
public:
    /// Reads the interface's shared look from the application's resources.
    PlaySceneBuilder(engine::Application& app, const SceneConfig& config, PlatformServices services = {});
    ~PlaySceneBuilder();

    /// Creates every object, then begins the scene (every Awake runs before any Start).
    void Build();
    /// The references the build set between the scene's objects; valid while the scene lasts.
    const SceneWiring& Wiring() const { return m_wiring; }

private:
    void BuildCore();
    void BuildPlatformServices();
    void BuildCamera();
    void BuildBackdrop();
    void BuildDressing();
    void BuildSeaweed();
    void BuildFrogs();
    void BuildBobber();
    engine::GameObject& BuildPicture(const char* name, const SceneConfig::Picture& picture,
                                     engine::GameObject* parent = nullptr);
    void BuildRunServices();
    void BuildAudio();
    void BuildFisherman();
    void BuildRod();
    void BuildHook(engine::GameObject& rod);
    void BuildSwipeTip(engine::GameObject& hook);
    void BuildHud();
    /// The museum, after the interface's windows: its tiles fill the new-species pop-up.
    void BuildMuseum(NewFishPopUpControl& newFishPopup);
    engine::GameObject& BuildBand(const char* name, const SceneConfig::Band& band);
    engine::ParticleEffect& BuildHookEffect(engine::GameObject& hook, const char* name, float direction,
                                            engine::Color color);

    engine::Application& m_app;
    const SceneConfig& m_config;
    PlatformServices m_services;
    SceneWiring m_wiring;
    InterfaceLook m_look;
    std::unique_ptr<InterfaceParts> m_parts;
    std::unique_ptr<HudBuilder> m_hud;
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
    GenerateFishControl* m_spawner = nullptr;
    engine::Button* m_castButton = nullptr;
};

}  // namespace game
