/*
 * Turns a time in seconds into a gain and keeps no state between calls, so samples can be asked
 * for in any order.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

float Envelope::Percussive(double t, double attack, double decay) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Envelope::Adsr(double t, double attack, double decay, float sustain, double length, double release) {
    if (t < 0.0) return 0.0f;
    const auto held = [&](double time) {
        if (time < attack) {
            // A curved rise: softer than a straight ramp, as a bow or bellows would start.
            const double x = time / attack;
            return x * x * (3.0 - 2.0 * x);
        }
        return sustain + (1.0 - sustain) * std::exp(-(time - attack) / decay);
    };
    if (t < length) return static_cast<float>(held(t));
    // A `release` of 0 returns here, before the division by it.
    if (t >= length + release) return 0.0f;
    const double x = (t - length) / release;
    // Scales the level reached at `length`, so a note shorter than its attack fades from its
    // partial rise without a jump.
    return static_cast<float>(held(length) * (1.0 - x) * (1.0 - x));
}

float Envelope::Hann(double t, double length) {
    if (t < 0.0 || t > length) return 0.0f;
    return static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * t / length));
}

}  // namespace soundgen
