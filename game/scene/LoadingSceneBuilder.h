#pragma once

#include "engine/core/LoadJob.h"
#include "game/scene/PlaySceneAssets.h"

#include <vector>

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

    static constexpr const char* kLogoImage = "art/loading/logo.svg";

    /// Creates every object, then begins the scene.
    void Build();
    /// The first jobs of the game scene's load: the logo's picture through `imageJob` (none when it is
    /// empty: the picture is then read when first drawn), then the start of the logo's fade.
    static std::vector<engine::LoadJob> LogoJobs(engine::Application& app,
                                                 const PlaySceneAssets::ImageJob& imageJob);

private:
    void BuildProgressBar();

    engine::Application& m_app;
};

}  // namespace game
