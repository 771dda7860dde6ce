// One headless frame of the real play scene during a run with every section awake: the fish swim,
// the hook climbs and catches, the camera follows. The goal is well under half a millisecond and no
// heap allocation beyond the caught-fish counter's text.

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/core/DataManagerScript.h"
#include "game/population/GenerateSections.h"
#include "game/run/CheckCatch.h"
#include "game/run/RodScript.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"

#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void HeadlessFrameDuringARun(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "fishing-bench-run").string();
    std::filesystem::remove_all(folder);
    engine::RecordingPlatform platform(folder, {});
    engine::ManualClock clock(0);
    engine::Application app(platform, clock, {FISHING_DATA_DIR, 1, 0.02f});
    const engine::Resources resources(FISHING_DATA_DIR);
    const game::SceneConfig config = game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json");
    game::PlaySceneBuilder(app, config).Build();
    const auto frame = [&app] { app.RunFrame(1.0 / 60.0, false); };
    for (int i = 0; i < 70; ++i) frame();

    // A deep, long climb: the turning depth in the last section, every section awake, a big hook.
    game::DataManagerScript::Instance()->GameData.Tutorial = false;
    game::RodScript& rod = *app.GetScene().Find("Rod")->Get<game::RodScript>();
    game::RodScript::CurrentSection = static_cast<int>(game::GenerateSections::TotalSections.size()) - 1;
    rod.AvailableNumberOfFish = 1000;
    rod.InterfaceRegistration->NotifyStartCatching();
    for (int i = 0; i < 240; ++i) frame();
    auto* sections = app.GetScene().FindComponent<game::GenerateSections>();
    for (std::size_t s = 0; s < game::GenerateSections::TotalSections.size(); ++s)
        sections->EnableFishComponents(static_cast<int>(s));
    for (int i = 0; i < 30; ++i) frame();

    const std::size_t before = bench::AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCounter::Count() - before) / static_cast<double>(frames);
    state.counters["rodY"] = rod.GetTransform().Position().y;
    state.counters["climbing"] = rod.StartMovementRod ? 1.0 : 0.0;
    state.counters["caught"] = game::CheckCatch::AmountCaught;
}
BENCHMARK(HeadlessFrameDuringARun)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
