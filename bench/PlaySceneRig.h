#pragma once

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/platform/RecordingPlatform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace engine {
class Renderer;
}

namespace bench {

/// The real play scene in a fresh data folder, stepped at 60 frames a second, with or without a
/// renderer; and the deep run the frame benchmarks measure.
class PlaySceneRig {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    /// `folder` is a name under the temporary folder, emptied first.
    PlaySceneRig(const std::string& folder, engine::Renderer* renderer);

    void Frames(int count, bool draw);
    /// Casts with the turning depth in the last section, every section awake and a hook for a thousand
    /// fish, and plays on until the rod climbs through the fish.
    void StartDeepRun(bool draw);
    /// Runs one frame per benchmark iteration and reports the heap allocations per frame
    /// ("allocs/frame") and the resident memory at the end ("rss_MB").
    void MeasureFrames(benchmark::State& state, bool draw);
    /// Where the run stands: the rod's height ("rodY"), whether it climbs, the fish caught, and the
    /// bodies Box2D steps ("awake_bodies").
    void ReportRun(benchmark::State& state);
    engine::Application& App() { return m_app; }

private:
    engine::RecordingPlatform m_platform;
    engine::ManualClock m_clock{0};
    engine::Application m_app;
};

}  // namespace bench
