#pragma once

namespace soundgen {

/// A second-order filter after the well-known audio EQ cookbook formulas. It may be retuned every
/// sample (sweeps) without resetting its state.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peak };

    Biquad() = default;
    Biquad(Type type, float frequency, float q, float gainDb = 0.0f) { Set(type, frequency, q, gainDb); }

    /// `frequency` in Hz (kept below Nyquist); `gainDb` only matters for Peak.
    void Set(Type type, float frequency, float q, float gainDb = 0.0f);
    float Process(float input);

private:
    float m_b0 = 1.0f, m_b1 = 0.0f, m_b2 = 0.0f, m_a1 = 0.0f, m_a2 = 0.0f;
    float m_x1 = 0.0f, m_x2 = 0.0f, m_y1 = 0.0f, m_y2 = 0.0f;
};

}  // namespace soundgen
