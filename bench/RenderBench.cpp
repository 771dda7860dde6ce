// One frame of the play scene at the surface drawn by SDL's software renderer at 1080 x 1920, the way
// a window without a GPU shows it. Argument 0 draws the pictures rasterised at run time, 1 from the
// build's atlases.

#include "engine/app/Application.h"
#include "engine/backend/sdl/AtlasLibrary.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Clock.h"
#include "engine/io/Resources.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

void SoftwareFrameAtTheSurface(benchmark::State& state) {
    if (state.range(0) == 1)
        engine::AtlasLibrary::Open(FISHING_ATLAS_DIR);
    else
        engine::AtlasLibrary::Close();
    const std::string folder = (std::filesystem::temp_directory_path() / "fishing-bench-render").string();
    std::filesystem::remove_all(folder);
    engine::RecordingPlatform platform(folder, {});
    engine::ManualClock clock(0);
    engine::OffscreenTarget target(FISHING_DATA_DIR);
    engine::Application app(platform, clock, {FISHING_DATA_DIR, 1, 0.02f});
    app.SetRenderer(target);
    const engine::Resources resources(FISHING_DATA_DIR);
    const game::SceneConfig config = game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json");
    game::PlaySceneBuilder(app, config).Build();
    // The first frames rasterise or upload what they draw; the measured ones draw from the caches.
    for (int i = 0; i < 70; ++i) app.RunFrame(1.0 / 60.0, true);
    for (auto _ : state) app.RunFrame(1.0 / 60.0, true);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::AtlasLibrary::Close();
}
BENCHMARK(SoftwareFrameAtTheSurface)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
