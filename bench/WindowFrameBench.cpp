// Frames of the play scene as a window draws them: the whole frame, then the draw list through our
// SDL renderer onto a 1080 x 1920 target by SDL's software renderer (what a window without a GPU uses),
// from the build's atlases as the game draws. In the steady state of the surface nothing of ours
// should allocate; during a deep run only a fish being hooked may.

#include "engine/backend/sdl/AtlasLibrary.h"
#include "engine/backend/sdl/OffscreenTarget.h"

#include "PlaySceneRig.h"
#include <benchmark/benchmark.h>

namespace {

/// Long enough for every picture of the surface to be read from its page and every text rendered.
constexpr int kWarmUpFrames = 180;

/// The game's atlases, open while a benchmark runs.
struct Atlases {
    Atlases() { engine::AtlasLibrary::Open(FISHING_ATLAS_DIR); }
    ~Atlases() { engine::AtlasLibrary::Close(); }
    Atlases(const Atlases&) = delete;
    Atlases& operator=(const Atlases&) = delete;
};

void WindowFrameAtTheSurface(benchmark::State& state) {
    const Atlases atlases;
    engine::OffscreenTarget target(FISHING_DATA_DIR);
    bench::PlaySceneRig rig("fishing-bench-window-surface", &target);
    rig.Frames(kWarmUpFrames, true);
    rig.MeasureFrames(state, true);
}
BENCHMARK(WindowFrameAtTheSurface)->Unit(benchmark::kMicrosecond)->Iterations(300);

void WindowFrameDuringARun(benchmark::State& state) {
    const Atlases atlases;
    engine::OffscreenTarget target(FISHING_DATA_DIR);
    bench::PlaySceneRig rig("fishing-bench-window-run", &target);
    rig.Frames(kWarmUpFrames, true);
    rig.StartDeepRun(true);
    rig.MeasureFrames(state, true);
    rig.ReportRun(state);
}
BENCHMARK(WindowFrameDuringARun)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
