#pragma once

#include "game/scene/PlaySceneAssets.h"
#include "game/scene/PlaySceneBuilder.h"

#include <functional>
#include <string>

namespace engine {
class Application;
class Audio;
}  // namespace engine

namespace game {

/// The scenes of the game in the order they come: the loading screen first, built at once, and the play
/// scene as scene 1, loaded by it in the background (its pictures through `imageJob`, its sounds
/// through `audio`); `afterPlayScene` adds to the play scene once it is built. Everything given must
/// outlive the application's run.
class GameScenes {
public:
    static void Start(engine::Application& app, const SceneConfig& config, PlatformServices services,
                      engine::Audio& audio, const PlaySceneAssets::ImageJob& imageJob,
                      std::function<void()> afterPlayScene = {});
};

}  // namespace game
