#include "engine/backend/sdl/FramePacer.h"

#include "engine/core/Log.h"

#include <SDL_render.h>

#include <cstdio>
#include <string>

namespace engine {
namespace {

// A frame with vsync takes a whole refresh interval; one that takes less than this share of it did not
// wait. Most frames of a probe must be short: a real vsync with an occasional early return stays trusted.
constexpr double kShortFrameShare = 0.6;
constexpr int kShortFramesToDistrust = FramePacer::kProbeFrames * 4 / 5;

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
    return text;
}

}  // namespace

FramePacer::FramePacer(bool vsyncReported, int refreshRate)
    : m_interval(1.0 / UsableRefreshRate(refreshRate)), m_pacing(!vsyncReported) {
    if (m_pacing) Log::Info("display: no vsync, frames paced to " + Milliseconds(m_interval));
}

int FramePacer::UsableRefreshRate(int reported) {
    if (reported == 0) return kDefaultRefreshRate;
    if (reported < kMinimumRefreshRate || reported > kMaximumRefreshRate) {
        Log::Warning("display: refresh rate " + std::to_string(reported) + " Hz is outside " +
                     std::to_string(kMinimumRefreshRate) + ".." + std::to_string(kMaximumRefreshRate) +
                     " Hz, pacing for " + std::to_string(kDefaultRefreshRate) + " Hz");
        return kDefaultRefreshRate;
    }
    return reported;
}

bool FramePacer::VsyncWaits(std::uint32_t flags, std::string_view name) {
    const bool software = (flags & SDL_RENDERER_SOFTWARE) != 0 || name == "software";
    return (flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !software;
}

double FramePacer::FrameShown(double now) {
    if (!m_pacing && m_lastShown >= 0.0) Measure(now - m_lastShown);
    m_lastShown = now;
    return m_pacing ? SleepUntilDeadline(now) : 0.0;
}

void FramePacer::Measure(double frameSeconds) {
    ++m_probed;
    m_probedSeconds += frameSeconds;
    if (frameSeconds < m_interval * kShortFrameShare) ++m_shortFrames;
    if (m_probed < kProbeFrames) return;
    if (m_shortFrames >= kShortFramesToDistrust) {
        m_pacing = true;
        Log::Info("display: vsync is claimed but frames take " + Milliseconds(m_probedSeconds / m_probed) +
                  ", frames paced to " + Milliseconds(m_interval));
    }
    m_probed = 0;
    m_shortFrames = 0;
    m_probedSeconds = 0.0;
}

double FramePacer::SleepUntilDeadline(double now) {
    // Deadlines advance by whole intervals, so sleeps cut to whole milliseconds still average the refresh
    // rate; a late frame starts a new schedule at once instead of a burst of frames to catch up.
    m_deadline += m_interval;
    if (m_deadline <= now) {
        m_deadline = now;
        return 0.0;
    }
    return m_deadline - now;
}

}  // namespace engine
