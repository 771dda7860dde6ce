// The cost of one headless frame of a busy scene, and what it allocates once it is running.

#include "engine/app/FrameLoop.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/sequence/Awaiters.h"

#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

namespace {

/// A typical small behaviour: moves a little every frame and runs a timed sequence forever.
class Drifter : public engine::Component {
public:
    void Start() override { StartSequence(Blink()); }
    void Update() override {
        engine::Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + engine::Vec2{0.001f, 0.0f});
    }

private:
    engine::Sequence Blink() {
        for (;;) {
            co_await engine::Seconds(0.25);
            m_visible = !m_visible;
            co_await engine::NextFrame();
        }
    }
    bool m_visible = true;
};

void HeadlessFrameOfThousandObjects(benchmark::State& state) {
    engine::Scene scene;
    engine::Input input;
    engine::FrameLoop loop(scene, &input);
    for (int i = 0; i < 1000; ++i) scene.Create("drifter").Add<Drifter>();
    scene.Begin();
    // Warm up: every Start has run and every sequence is waiting.
    for (int i = 0; i < 120; ++i) loop.RunFrame(1.0 / 60.0, false);

    const std::size_t allocationsBefore = bench::AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        loop.RunFrame(1.0 / 60.0, false);
        ++frames;
    }
    const auto allocations = static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore);
    state.counters["allocs/frame"] = allocations / static_cast<double>(frames);
    state.counters["sequences"] = static_cast<double>(scene.Sequences().RunningCount());
}
BENCHMARK(HeadlessFrameOfThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
