/*
 * Registers the play scene as a pair of callbacks, one that lists its load jobs and one that
 * builds its objects, and then builds the loading scene directly. The callbacks do their work
 * after `Start` has returned, so whatever they hold by reference must still be alive then.
 */
#include "game/scene/GameScenes.h"

#include "engine/app/Application.h"
#include "game/scene/LoadingSceneBuilder.h"
#include "game/ui/SplashFadeOutController.h"

namespace game {

void GameScenes::Start(engine::Application& app, const SceneConfig& config, PlatformServices services,
                       engine::Audio& audio, const PlaySceneAssets::ImageJob& imageJob,
                       std::function<void()> afterPlayScene) {
    // The job callback keeps its own copy of this string, whereas `config` is held by reference
    // until the play scene is built.
    const std::string root = app.GetResources().Root();
    app.Scenes().AddScene(SplashFadeOutController::kGameScene,
                          {[&app, root, &audio, imageJob] {
                               std::vector<engine::LoadJob> jobs =
                                   LoadingSceneBuilder::LogoJobs(app, imageJob);
                               for (engine::LoadJob& job : PlaySceneAssets::Jobs(root, audio, imageJob))
                                   jobs.push_back(std::move(job));
                               return jobs;
                           },
                           [&app, &config, services, afterPlayScene = std::move(afterPlayScene)] {
                               PlaySceneBuilder(app, config, services).Build();
                               if (afterPlayScene) afterPlayScene();
                           }});
    LoadingSceneBuilder(app).Build();
}

}  // namespace game
