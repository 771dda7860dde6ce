#pragma once

#include <cstdint>

namespace engine {

/// Frame and game time of one scene, advanced by the frame loop only.
/// Game time is a double so that long sessions keep sub-millisecond resolution.
class Time {
public:
    /// Scaled duration of the current frame, clamped to `MaximumDeltaTime()`.
    float DeltaTime() const { return m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    /// Duration of one physics step (scaled time).
    float FixedDeltaTime() const { return m_fixedDeltaTime; }
    /// Scaled game time since the scene began, at the start of the current frame.
    double GameTime() const { return m_gameTime; }
    double UnscaledTime() const { return m_unscaledTime; }
    /// Game time of the physics step being run (or of the last one).
    double FixedTime() const { return m_fixedTime; }
    float TimeScale() const { return m_timeScale; }
    std::int64_t FrameCount() const { return m_frameCount; }
    float MaximumDeltaTime() const { return m_maximumDeltaTime; }

    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    void SetFixedDeltaTime(float seconds) { m_fixedDeltaTime = seconds; }

    /// Starts a new frame that lasted `unscaledSeconds` of real time.
    void BeginFrame(double unscaledSeconds);
    /// A new scene: frame count and every clock back to zero; the step lengths and the scale stay.
    void StartAnew();
    /// Advances the physics clock by one fixed step.
    void AdvanceFixed() { m_fixedTime += m_fixedDeltaTime; }
    void SetInFixedStep(bool inFixedStep) { m_inFixedStep = inFixedStep; }
    bool InFixedStep() const { return m_inFixedStep; }

private:
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_fixedDeltaTime = 0.02f;
    float m_timeScale = 1.0f;
    float m_maximumDeltaTime = 1.0f / 3.0f;
    double m_gameTime = 0.0;
    double m_unscaledTime = 0.0;
    double m_fixedTime = 0.0;
    std::int64_t m_frameCount = 0;
    bool m_inFixedStep = false;
};

}  // namespace engine
