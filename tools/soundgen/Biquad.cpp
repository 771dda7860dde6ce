/*
 * Works out filter coefficients in double precision and runs samples one at a time through the
 * difference equation. Set replaces only the coefficients, so after a retune Process carries on
 * from the same past inputs and outputs.
 */
#include "Biquad.h"

#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

void Biquad::Set(Type type, float frequency, float q, float gainDb) {
    // Staying between 10 Hz and 0.45 of the rate keeps the sine below positive, so alpha is above
    // 0 and a0 above 1 when it divides.
    const double f = std::clamp(static_cast<double>(frequency), 10.0, 0.45 * Sound::kRate);
    const double w = 2.0 * std::numbers::pi * f / Sound::kRate;
    const double alpha = std::sin(w) / (2.0 * std::max(static_cast<double>(q), 0.05));
    const double cosw = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case Type::LowPass:
            b0 = (1 - cosw) / 2, b1 = 1 - cosw, b2 = (1 - cosw) / 2;
            a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = (1 + cosw) / 2, b1 = -(1 + cosw), b2 = (1 + cosw) / 2;
            a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
            break;
        case Type::BandPass:  // peak gain 0 dB
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
            break;
        case Type::Peak: {
            // This is the square root of the centre gain: 12 dB gives about 2, and b0 / a0 and its
            // partners reach about 4.
            const double a = std::pow(10.0, gainDb / 40.0);
            b0 = 1 + alpha * a, b1 = -2 * cosw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cosw, a2 = 1 - alpha / a;
            break;
        }
    }
    m_b0 = static_cast<float>(b0 / a0);
    m_b1 = static_cast<float>(b1 / a0);
    m_b2 = static_cast<float>(b2 / a0);
    m_a1 = static_cast<float>(a1 / a0);
    m_a2 = static_cast<float>(a2 / a0);
}

float Biquad::Process(float input) {
    const float output = m_b0 * input + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // The older value moves first, or it would be overwritten by the newer one.
    m_x2 = m_x1;
    m_x1 = input;
    m_y2 = m_y1;
    m_y1 = output;
    return output;
}

}  // namespace soundgen
