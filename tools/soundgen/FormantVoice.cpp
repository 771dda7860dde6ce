/*
 * Builds a spoken phrase as a time-ordered list of articulation targets and renders it to sound.
 * To appends a target after the last one; Silence, Laugh and Yes are runs of To calls, so
 * syllables join in call order. Render walks the list once, gliding between neighbours, and mixes
 * a sum of harmonics with two kinds of filtered noise. Its oscillator, filters and noise carry
 * state between samples, so these must be computed in time order.
 */
#include "FormantVoice.h"

#include "Biquad.h"
#include "NoiseSource.h"
#include "SineTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {
namespace {

// Hz, matched by index to f1 to f4.
constexpr std::array<double, 4> kBandwidths = {90.0, 110.0, 170.0, 250.0};
constexpr double kVoiceTop = 5000.0;
// Also the size of the weight table in Render, so the harmonic count must stay capped by it.
constexpr std::size_t kMaxHarmonics = 64;
// Formant weights change slowly; recomputing them every few samples is inaudible and much cheaper.
constexpr std::size_t kControlFrames = 16;
constexpr float kVoicedGain = 0.03f;
constexpr float kBreathGain = 0.5f;
constexpr float kHissGain = 0.045f;

// Gain of one resonance of the tract at `f`, 1 at zero frequency (the cascade formant model).
double Resonance(double f, double centre, double bandwidth) {
    // At f = centre the gain is centre / bandwidth: 730 Hz with a bandwidth of 90 gives about 8.1.
    const double c2 = centre * centre;
    return c2 / std::sqrt((c2 - f * f) * (c2 - f * f) + bandwidth * bandwidth * f * f);
}

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

void FormantVoice::To(double seconds, Vowel vowel, double pitch, float voice, float breath, float hiss) {
    // Times are absolute, so a step of 0 seconds puts two targets at one moment and the
    // articulation jumps instead of gliding.
    const double start = m_targets.empty() ? 0.0 : m_targets.back().time;
    m_targets.push_back({start + seconds, vowel, pitch, voice, breath, hiss});
}

void FormantVoice::Silence(double seconds) {
    const Target last = Last();
    // This zero-length step drops the levels at once; without it the last sound would fade across
    // the whole pause.
    To(0.0, last.vowel, last.pitch, 0.0f, 0.0f, 0.0f);
    To(seconds, last.vowel, last.pitch, 0.0f, 0.0f, 0.0f);
}

void FormantVoice::Laugh(Vowel vowel, double pitch, double seconds) {
    // The steps add up to `seconds`: shares of 0.14, 0.10, 0.62 and a remaining 0.14, with the
    // voiced 0.62 split 35 to 65.
    const double voiced = seconds * 0.62;
    To(0.0, vowel, pitch, 0.0f, 0.0f, 0.0f);
    To(seconds * 0.14, vowel, pitch * 1.03, 0.0f, 0.55f, 0.0f);  // the "h": breath through the open vowel
    To(seconds * 0.10, vowel, pitch * 1.04, 0.6f, 0.35f, 0.0f);
    To(voiced * 0.35, vowel, pitch, 1.0f, 0.12f, 0.0f);
    To(voiced * 0.65, vowel, pitch * 0.9, 0.55f, 0.12f, 0.0f);
    To(seconds - seconds * 0.24 - voiced, vowel, pitch * 0.86, 0.0f, 0.04f, 0.0f);
}

void FormantVoice::Yes(double pitch, double seconds) {
    To(0.0, kI, pitch, 0.0f, 0.0f, 0.0f);
    // Front vowels have weaker formants than "a"; the word is said louder to match the laugh.
    To(seconds * 0.08, kI, pitch * 0.96, 1.2f, 0.04f, 0.0f);
    To(seconds * 0.18, kE, pitch * 1.28, 1.4f, 0.05f, 0.0f);  // the pitch jumps: pleased
    To(seconds * 0.26, kE, pitch * 1.12, 1.2f, 0.06f, 0.0f);
    To(seconds * 0.10, kE, pitch * 0.95, 0.25f, 0.08f, 0.35f);
    To(seconds * 0.05, kE, pitch * 0.9, 0.0f, 0.0f, 0.9f);  // "s"
    To(seconds * 0.20, kE, pitch * 0.9, 0.0f, 0.0f, 0.6f);
    To(seconds * 0.13, kE, pitch * 0.9, 0.0f, 0.0f, 0.0f);
}

FormantVoice::Target FormantVoice::Last() const {
    return m_targets.empty() ? Target{0.0, kE, 120.0, 0.0f, 0.0f, 0.0f} : m_targets.back();
}

Sound FormantVoice::Render() const {
    if (m_targets.empty()) return {};
    NoiseSource noise(m_seed);
    std::array<Biquad, 3> breathFilters;
    Biquad breathTop(Biquad::Type::LowPass, 4500.0f, 0.7f);
    Biquad hissHigh(Biquad::Type::HighPass, 3800.0f, 0.7f);
    Biquad hissTop(Biquad::Type::LowPass, 9000.0f, 0.7f);
    Biquad hissPeak(Biquad::Type::Peak, 6500.0f, 1.5f, 6.0f);
    std::array<double, kMaxHarmonics> weights{};
    std::size_t harmonics = 0;
    double phase = 0.0;
    double jitter = 0.0;
    std::size_t segment = 0;
    Target now = m_targets.front();

    return Sound::Render(m_targets.back().time + 0.02, [&](double t) {
        const std::size_t frame = Sound::Frames(t);
        if (frame % kControlFrames == 0) {
            while (segment + 1 < m_targets.size() && m_targets[segment + 1].time <= t) ++segment;
            const Target& a = m_targets[segment];
            // At the last target b is a, so the span is 0 and x = 1 holds the final articulation
            // through the extra 0.02 s.
            const Target& b = segment + 1 < m_targets.size() ? m_targets[segment + 1] : a;
            const double span = b.time - a.time;
            // Clamping holds the first target while t is still before it, as after an opening step
            // of 0.5 s.
            const double x = span > 0.0 ? std::clamp((t - a.time) / span, 0.0, 1.0) : 1.0;
            now.vowel = {Lerp(a.vowel.f1, b.vowel.f1, x), Lerp(a.vowel.f2, b.vowel.f2, x),
                         Lerp(a.vowel.f3, b.vowel.f3, x), Lerp(a.vowel.f4, b.vowel.f4, x)};
            now.pitch = Lerp(a.pitch, b.pitch, x);
            now.voice = static_cast<float>(Lerp(a.voice, b.voice, x));
            now.breath = static_cast<float>(Lerp(a.breath, b.breath, x));
            now.hiss = static_cast<float>(Lerp(a.hiss, b.hiss, x));
            const std::array<double, 4> formants = {now.vowel.f1, now.vowel.f2, now.vowel.f3, now.vowel.f4};
            // At 120 Hz this gives 41 harmonics; below about 78 Hz the table size is the limit.
            // The pitch must be above zero.
            harmonics = std::min(kMaxHarmonics, static_cast<std::size_t>(kVoiceTop / now.pitch));
            for (std::size_t k = 1; k <= harmonics; ++k) {
                const double f = static_cast<double>(k) * now.pitch;
                // The buzz falls 12 dB an octave and the lips give 6 back: 1/k before the tract.
                double weight = 1.0 / static_cast<double>(k);
                for (std::size_t i = 0; i < formants.size(); ++i)
                    weight *= Resonance(f, formants[i], kBandwidths[i]);
                weights[k - 1] = weight;
            }
            for (std::size_t i = 0; i < breathFilters.size(); ++i)
                breathFilters[i].Set(Biquad::Type::BandPass, static_cast<float>(formants[i]), 5.0f);
            // A voice never holds its pitch exactly; a slow random wander keeps it human.
            jitter = 0.97 * jitter + 0.03 * noise.White();
        }
        // Accumulated in cycles, since pitch * t would jump whenever the pitch changes.
        // Multiplying this one phase by k keeps the harmonics locked to the fundamental.
        phase += now.pitch * (1.0 + 0.02 * jitter) / Sound::kRate;
        float voiced = 0.0f;
        if (now.voice > 0.0f)
            for (std::size_t k = 1; k <= harmonics; ++k)
                voiced += static_cast<float>(weights[k - 1]) * SineTable::Sin(phase * static_cast<double>(k));
        // Drawn even at zero breath, so the filters keep running and the noise sequence does not
        // depend on the levels.
        const float white = noise.White();
        float breath = 0.0f;
        const float breathGains[] = {1.0f, 0.8f, 0.45f};
        for (std::size_t i = 0; i < breathFilters.size(); ++i)
            breath += breathGains[i] * breathFilters[i].Process(white);
        breath = breathTop.Process(breath);
        // A band of about 3.8 to 9 kHz, lifted near 6.5 kHz, whatever the vowel.
        const float hiss = hissPeak.Process(hissTop.Process(hissHigh.Process(noise.White())));
        // Balanced so that the vowel carries the syllable and the breath and "s" sit under it.
        return kVoicedGain * voiced * now.voice + kBreathGain * breath * now.breath +
               kHissGain * hiss * now.hiss;
    });
}

}  // namespace soundgen
