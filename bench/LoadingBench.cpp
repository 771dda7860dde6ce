// The loading screen as a window shows it: frames drawn by the software renderer at 1080 x 1920 while
// the play scene's art and sounds load on the worker. Measures the time from the start of the game to
// the end of the play scene's first frame, and the longest frame of the loading screen. Argument 0
// rasterises every picture at run time (the logo on the main thread, the rest on the worker); 1 reads
// the build's atlases.

#include "engine/app/Application.h"
#include "engine/audio/SilentAudio.h"
#include "engine/backend/sdl/AtlasLibrary.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/PreloadedImages.h"
#include "engine/core/Clock.h"
#include "engine/io/Resources.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/scene/GameScenes.h"
#include "game/scene/SceneConfig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void LoadingScreenToPlayScene(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "fishing-bench-loading").string();
    const engine::Resources resources(FISHING_DATA_DIR);
    const game::SceneConfig config = game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json");
    double longestLoadingFrame = 0.0;
    double loadingFrames = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        const Clock::time_point start = Clock::now();
        if (state.range(0) == 1)
            engine::AtlasLibrary::Open(FISHING_ATLAS_DIR);
        else
            engine::AtlasLibrary::Close();
        engine::RecordingPlatform platform(folder, {});
        engine::ManualClock clock(0);
        engine::SilentAudio audio(FISHING_AUDIO_DIR);
        engine::OffscreenTarget target(FISHING_DATA_DIR);
        engine::Application app(platform, clock, {FISHING_DATA_DIR, 1, 0.02f});
        app.SetAudio(audio);
        app.SetRenderer(target);
        game::GameScenes::Start(app, config, {}, audio, [](const std::vector<std::string>& names) {
            return engine::AtlasLibrary::Jobs(FISHING_DATA_DIR, names);
        });
        Clock::time_point last = Clock::now();
        while (app.Scenes().Switches() == 0) {
            app.RunFrame(Milliseconds(Clock::now() - last) / 1000.0, true);
            const Clock::time_point now = Clock::now();
            if (app.Scenes().Switches() == 0) {
                longestLoadingFrame = std::max(longestLoadingFrame, Milliseconds(now - last));
                ++loadingFrames;
            }
            last = now;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        engine::PreloadedImages::Clear();
        engine::AtlasLibrary::Close();
    }
    state.counters["longest_loading_frame_ms"] = longestLoadingFrame;
    state.counters["loading_frames"] = benchmark::Counter(loadingFrames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(LoadingScreenToPlayScene)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
