#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double unscaledSeconds) {
    // A long stall (a breakpoint, the app in the background) must not turn into one huge step.
    const double clamped = std::clamp(unscaledSeconds, 0.0, static_cast<double>(m_maximumDeltaTime));
    if (m_frameCount > 0) {
        m_unscaledTime += clamped;
        m_gameTime += clamped * m_timeScale;
        m_unscaledDeltaTime = static_cast<float>(clamped);
        m_deltaTime = static_cast<float>(clamped * m_timeScale);
    }
    ++m_frameCount;
}

void Time::StartAnew() {
    m_deltaTime = 0.0f;
    m_unscaledDeltaTime = 0.0f;
    m_gameTime = 0.0;
    m_unscaledTime = 0.0;
    m_fixedTime = 0.0;
    m_frameCount = 0;
}

}  // namespace engine
