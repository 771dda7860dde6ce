// One headless frame of the real play scene during a run with every section awake: the fish swim,
// the hook climbs and catches, the camera follows. The goal is well under half a millisecond and no
// heap allocation beyond the caught-fish counter's text.

#include "PlaySceneRig.h"
#include <benchmark/benchmark.h>

namespace {

void HeadlessFrameDuringARun(benchmark::State& state) {
    bench::PlaySceneRig rig("fishing-bench-run", nullptr);
    rig.Frames(70, false);
    rig.StartDeepRun(false);
    rig.MeasureFrames(state, false);
    rig.ReportRun(state);
}
BENCHMARK(HeadlessFrameDuringARun)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
