#pragma once

namespace engine {
class Application;
}  // namespace engine

namespace game {

/// Assembles the loading screen, the first scene: a backdrop, the game's logo, a progress bar, the
/// localized "loading" line and the controller that loads the game scene. Also adds the `loading`
/// section of the state (the load's progress and the scene shown), which outlives the screen.
class LoadingSceneBuilder {
public:
    explicit LoadingSceneBuilder(engine::Application& app) : m_app(app) {}

    /// Creates every object, then begins the scene.
    void Build();

private:
    void BuildProgressBar();

    engine::Application& m_app;
};

}  // namespace game
