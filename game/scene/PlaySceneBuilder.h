#pragma once

#include "game/scene/SceneConfig.h"

namespace engine {
class Application;
class GameObject;
}  // namespace engine

namespace game {

/// The one place that assembles the play scene: which object carries which component and which
/// references point where. Values come from the scene configuration; creation order is Awake order.
class PlaySceneBuilder {
public:
    PlaySceneBuilder(engine::Application& app, const SceneConfig& config) : m_app(app), m_config(config) {}

    /// Creates every object, then begins the scene (every Awake runs before any Start).
    void Build();

private:
    void BuildCore();
    void BuildCamera();
    void BuildBackdrop();
    void BuildHud();
    engine::GameObject& BuildBand(const char* name, const SceneConfig::Band& band, int order);

    engine::Application& m_app;
    const SceneConfig& m_config;
};

}  // namespace game
