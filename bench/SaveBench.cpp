// Writing both save files of a well-played game and reading them back, through the game's own path
// (serialise, temporary file, flush, rename, folder flush; read, parse, map), and the pause that saves them.

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/io/Resources.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/core/DataManagerScript.h"
#include "game/core/SerializationManager.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"
#include "tests/support/RecordSamples.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct SaveWorld {
    SaveWorld()
        : folder(std::filesystem::temp_directory_path() / "fishing-bench-saves"),
          platform(folder.string(), {}),
          clock(0),
          app(platform, clock, {FISHING_DATA_DIR, 1, 0.02f}) {}
    std::filesystem::path folder;
    engine::RecordingPlatform platform;
    engine::ManualClock clock;
    engine::Application app;
};

void SaveAndLoadBothFiles(benchmark::State& state) {
    SaveWorld world;
    const game::GameDataScript played = tests::PlayedGame(300);
    const game::AchievementData achievements = tests::AllAchievements();
    for (auto _ : state) {
        game::SerializationManager::SaveBoth(played, achievements);
        auto gameData = game::SerializationManager::LoadGameData("SaveGame");
        auto achievData = game::SerializationManager::LoadAchievements("SaveAchiev");
        if (!gameData || !achievData) state.SkipWithError("a save did not read back");
        benchmark::DoNotOptimize(gameData);
        benchmark::DoNotOptimize(achievData);
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(game::SerializationManager::FilePath("SaveGame")) +
                            std::filesystem::file_size(game::SerializationManager::FilePath("SaveAchiev")));
}
BENCHMARK(SaveAndLoadBothFiles)->Unit(benchmark::kMicrosecond);

void SerialiseAndParseOnly(benchmark::State& state) {
    const game::BinaryFormatter formatter;
    const game::GameDataScript played = tests::PlayedGame(300);
    const game::AchievementData achievements = tests::AllAchievements();
    for (auto _ : state) {
        auto gameBytes = formatter.Serialize(played);
        auto achievementBytes = formatter.Serialize(achievements);
        auto gameData = formatter.DeserializeGameData(gameBytes.Value());
        auto achievData = formatter.DeserializeAchievements(achievementBytes.Value());
        benchmark::DoNotOptimize(gameData);
        benchmark::DoNotOptimize(achievData);
    }
}
BENCHMARK(SerialiseAndParseOnly)->Unit(benchmark::kMicrosecond);

// A pause of the real play scene of a well-played game: every component's pause handler, then the
// save files and the settings, each written only when its content changed. Argument 0: nothing changed
// since the last pause; 1: the balance changed, so the game's save alone is written.
void PauseOfThePlayScene(benchmark::State& state) {
    SaveWorld world;
    std::filesystem::remove_all(world.folder);
    game::SerializationManager::Save("SaveGame", tests::PlayedGame(300));
    game::SerializationManager::Save("SaveAchiev", tests::AllAchievements());
    const engine::Resources resources(FISHING_DATA_DIR);
    const game::SceneConfig config = game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json");
    game::PlaySceneBuilder(world.app, config).Build();
    for (int i = 0; i < 3; ++i) world.app.RunFrame(1.0 / 60.0, false);
    world.app.Pause(true);
    world.app.Pause(false);
    const bool changeBalance = state.range(0) == 1;
    for (auto _ : state) {
        if (changeBalance) game::DataManagerScript::Instance()->GameData.money += 1.0;
        world.app.Pause(true);
        world.app.Pause(false);
    }
}
BENCHMARK(PauseOfThePlayScene)->Arg(0)->Arg(1)->ArgName("changed")->Unit(benchmark::kMicrosecond);

}  // namespace
