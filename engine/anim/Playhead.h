#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// The one rule by which skeleton animations and clips find what a step of the playhead passed. A step
/// covers [from, to) of each pass it touches, so consecutive steps find every instant exactly once; the
/// step that reaches the end of a pass also takes the instant of the end itself.
struct Playhead {
    /// Calls `visit(passFrom, passTo, completes)` for each pass the step from `from` to `to` (track
    /// times, from < to, both >= 0) touches, in pass-local times; at most `maxPasses` passes. Without `loop`
    /// there is a single pass that completes when `to` reaches `duration`.
    template <typename Visit>
    static void Walk(double from, double to, double duration, bool loop, int maxPasses, Visit&& visit) {
        if (!loop || duration <= 0.0) {
            visit(std::min(from, duration), std::min(to, duration), to >= duration);
            return;
        }
        // Whole passes are counted as integers: wrapping by repeated division could see one end twice.
        double pass = std::floor(from / duration);
        double passFrom = std::max(from - pass * duration, 0.0);
        if (passFrom >= duration * (1.0 - 1e-9)) {
            pass += 1.0;
            passFrom = 0.0;
        }
        for (int i = 0; i < maxPasses; ++i) {
            const double passEnd = (pass + 1.0) * duration;
            const bool completes = to >= passEnd;
            visit(passFrom, completes ? duration : to - pass * duration, completes);
            if (!completes || !(to > passEnd)) return;
            pass += 1.0;
            passFrom = 0.0;
        }
    }

    /// Whether an instant `time` lies in the part of a pass a step covered.
    static bool Covers(double time, double passFrom, double passTo, bool completes, double duration) {
        return time >= passFrom && (time < passTo || (completes && time <= duration));
    }
};

}  // namespace engine
