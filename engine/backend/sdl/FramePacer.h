#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// Decides how long the window loop sleeps after each frame. A renderer that waits for the display's
/// vertical blank needs no sleep; one that does not (the software renderer, a driver that ignores the
/// request, a virtual display) would draw as fast as it can and keep a core busy, so its frames are
/// held to the display's refresh interval. A renderer may claim vsync and not wait: frames that stay
/// far shorter than the refresh interval show it, and pacing takes over from then on.
/// Times are seconds on any steady clock.
class FramePacer {
public:
    static constexpr int kDefaultRefreshRate = 60;
    static constexpr int kMinimumRefreshRate = 20;
    static constexpr int kMaximumRefreshRate = 500;
    /// Frames judged together when checking a claimed vsync.
    static constexpr int kProbeFrames = 30;

    /// `refreshRate` in hertz as the display reports it; 0 means unknown. A value outside
    /// kMinimumRefreshRate..kMaximumRefreshRate is logged and the default used.
    FramePacer(bool vsyncReported, int refreshRate);

    /// Whether a renderer with SDL's info `flags` and `name` can be trusted to wait for the vertical blank
    /// when it presents. SDL's software renderer reports vsync but presents at once, so it is paced from
    /// its first frame rather than after a probe.
    static bool VsyncWaits(std::uint32_t flags, std::string_view name);

    /// Called when a drawn frame has been shown, at `now`; returns the seconds to sleep before the next.
    double FrameShown(double now);

    bool Pacing() const { return m_pacing; }
    double Interval() const { return m_interval; }

private:
    static int UsableRefreshRate(int reported);
    void Measure(double frameSeconds);
    double SleepUntilDeadline(double now);

    double m_interval;
    bool m_pacing;
    double m_lastShown = -1.0;
    double m_deadline = -1.0;
    int m_probed = 0;
    int m_shortFrames = 0;
    double m_probedSeconds = 0.0;
};

}  // namespace engine
