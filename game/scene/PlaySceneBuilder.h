#pragma once

#include "engine/render/Color.h"
#include "game/scene/SceneConfig.h"

#include <string>

namespace engine {
class Application;
class Camera;
class GameObject;
class ParticleEffect;
class SkeletonAnimation;
}  // namespace engine

namespace sdk {
class Haptics;
}

namespace game {

class CheckCatch;
class PlayButton;
class RodScript;
class TestInterfaceRegistration;
class UpgradeButtonsControl;

/// The one place that assembles the play scene: which object carries which component and which
/// references point where. Values come from the scene configuration; creation order is Awake order.
class PlaySceneBuilder {
public:
    PlaySceneBuilder(engine::Application& app, const SceneConfig& config, sdk::Haptics* haptics = nullptr)
        : m_app(app), m_config(config), m_haptics(haptics) {}

    /// Creates every object, then begins the scene (every Awake runs before any Start).
    void Build();

private:
    void BuildCore();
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
    void BuildHud();
    void BuildWindows();
    engine::GameObject& BuildLabelledButton(const char* name, engine::GameObject& parent, engine::Vec2 anchor,
                                            const std::string& image, const std::string& label);
    engine::GameObject& BuildBand(const char* name, const SceneConfig::Band& band, int order);
    engine::GameObject& BuildLabel(const char* name, const SceneConfig::TextLook& look);
    engine::ParticleEffect& BuildHookEffect(engine::GameObject& hook, const char* name, float direction,
                                            engine::Color color);

    engine::Application& m_app;
    const SceneConfig& m_config;
    sdk::Haptics* m_haptics;
    // Wiring between the areas, filled as they are built.
    TestInterfaceRegistration* m_registry = nullptr;
    UpgradeButtonsControl* m_upgrades = nullptr;
    RodScript* m_rod = nullptr;
    CheckCatch* m_hook = nullptr;
    engine::Camera* m_camera = nullptr;
    engine::SkeletonAnimation* m_bobber = nullptr;
    PlayButton* m_playButton = nullptr;
};

}  // namespace game
