/*
 * Synthesises single notes and sweeps by adding sine waves, some with noise for breath or attack.
 * Frequency turns a note number into Hz; the other functions prepare what they need, then give
 * Sound::Render a function of time that yields the samples. Where frequencies stay fixed,
 * SumPartials evaluates the whole list at t. Whistle and Brass bend the pitch, so they add up
 * their phase step by step and need samples in time order, while Glide uses a closed formula.
 */
#include "Instruments.h"

#include "Biquad.h"
#include "Envelope.h"
#include "NoiseSource.h"
#include "SineTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace soundgen {
namespace {

struct Partial {
    double frequency;
    float amplitude;
    double decay;  // seconds; 0 for a held partial
    double phase;  // cycles
};

// Keeps partials below this: above it they only add hiss and aliasing risk.
constexpr double kTopFrequency = 9000.0;

float SumPartials(const std::vector<Partial>& partials, double t) {
    float sum = 0.0f;
    for (const Partial& partial : partials) {
        float amplitude = partial.amplitude;
        if (partial.decay > 0.0) amplitude *= static_cast<float>(std::exp(-t / partial.decay));
        sum += amplitude * SineTable::Sin(partial.phase + partial.frequency * t);
    }
    return sum;
}

}  // namespace

double Instruments::Frequency(int midiNote) {
    // Twelve semitones double the frequency: note 69 is 440 Hz, 81 is 880 Hz and 60 about 261.6
    // Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

Sound Instruments::Pluck(double frequency, double seconds, double sustain, std::uint32_t seed) {
    NoiseSource noise(seed);
    constexpr double kPluckPosition = 0.18;
    constexpr double kStiffness = 0.00012;  // real strings run slightly sharp in their upper partials
    constexpr double kRelease = 0.08;
    std::vector<Partial> partials;
    // The limit tests the unstretched harmonic: 880 Hz stops at the tenth (8800 Hz), 110 Hz at the
    // cap of 24.
    for (int k = 1; k * frequency < kTopFrequency && k <= 24; ++k) {
        const double harmonic = static_cast<double>(k);
        // Plucking near a node of a harmonic barely excites it: for the eleventh, 11 * 0.18 = 1.98
        // is nearly whole, so its shape is only about 0.06.
        const double shape = std::fabs(std::sin(std::numbers::pi * harmonic * kPluckPosition));
        // Upper partials die sooner: the first has decay sustain / 1.06, the tenth sustain / 7.
        // `sustain` must be above 0, as a decay of 0 means held.
        partials.push_back({frequency * harmonic * std::sqrt(1.0 + kStiffness * harmonic * harmonic),
                            static_cast<float>(shape / std::pow(harmonic, 1.4)),
                            sustain / (1.0 + 0.06 * harmonic * harmonic), noise.Unit()});
    }
    Biquad pick(Biquad::Type::BandPass, 2800.0f, 1.2f);
    return Sound::Render(seconds + kRelease, [&](double t) {
        // The partials begin at random phases, so their sum need not be zero at t = 0; this 2 ms
        // ramp prevents a click there.
        const float attack = static_cast<float>(std::min(t / 0.002, 1.0));
        // Damped by the player's hand (or the next note) when the note is over.
        const float release =
            t < seconds ? 1.0f : static_cast<float>(std::pow(1.0 - (t - seconds) / kRelease, 2.0));
        const float click =
            t < 0.006 ? pick.Process(noise.White()) * static_cast<float>(1.0 - t / 0.006) : 0.0f;
        return (SumPartials(partials, t) + 0.6f * click) * attack * release;
    });
}

Sound Instruments::Reed(double frequency, double seconds, std::uint32_t seed) {
    NoiseSource noise(seed);
    constexpr double kDetune = 1.0017;  // about three cents
    std::vector<Partial> partials;
    // Two reeds slightly apart beat slowly: at 440 Hz they sound near 439.25 and 440.75 Hz, about
    // 1.5 beats a second.
    for (const double reed : {1.0 / kDetune, kDetune}) {
        for (int k = 1; k * frequency < kTopFrequency && k <= 30; ++k) {
            const double harmonic = static_cast<double>(k);
            const double f = frequency * reed * harmonic;
            // A reed is rich in partials; the instrument's body rolls them off above a couple of kHz.
            const double body = 1.0 / std::sqrt(1.0 + std::pow(f / 1800.0, 3.0));
            partials.push_back(
                {f, static_cast<float>(0.5 * body / std::pow(harmonic, 0.85)), 0.0, noise.Unit()});
        }
    }
    const double swellPhase = noise.Unit();
    // The extra 0.12 s leaves room for the 0.11 s release to reach zero.
    return Sound::Render(seconds + 0.12, [&](double t) {
        const float envelope = Envelope::Adsr(t, 0.035, 0.35, 0.78f, seconds, 0.11);
        const float bellows = 1.0f + 0.04f * SineTable::Sin(swellPhase + 0.8 * t);
        return SumPartials(partials, t) * envelope * bellows;
    });
}

Sound Instruments::Whistle(double frequency, double seconds, std::uint32_t seed) {
    NoiseSource noise(seed);
    Biquad breath(Biquad::Type::BandPass, static_cast<float>(frequency), 6.0f);
    Biquad chiff(Biquad::Type::HighPass, 2500.0f, 0.7f);
    double phase = 0.0;
    return Sound::Render(seconds + 0.08, [&](double t) {
        // Vibrato waits 0.15 s, then deepens to 0.4 percent by 0.35 s, so short notes stay
        // straight.
        const double vibratoDepth = 0.004 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        const double f = frequency * (1.0 + vibratoDepth * SineTable::Sin(5.3 * t));
        phase += f / Sound::kRate;
        const float tone = SineTable::Sin(phase) + 0.07f * SineTable::Sin(2.0 * phase) +
                           0.025f * SineTable::Sin(3.0 * phase);
        const float air = 0.25f * breath.Process(noise.White());
        const float start =
            t < 0.03 ? 0.08f * chiff.Process(noise.White()) * static_cast<float>(1.0 - t / 0.03) : 0.0f;
        // `start` is added outside the envelope, which is still rising during those 30 ms and
        // would mute the burst.
        return (tone + air) * Envelope::Adsr(t, 0.03, 0.4, 0.85f, seconds, 0.07) + start;
    });
}

Sound Instruments::Bell(double frequency, double decay) {
    // Ratios of a small struck bar: not harmonic, which is what makes it ring like metal.
    constexpr double kRatios[] = {1.0, 2.0, 2.76, 5.40, 8.93};
    constexpr float kAmplitudes[] = {1.0f, 0.25f, 0.4f, 0.16f, 0.06f};
    constexpr double kDecays[] = {1.0, 0.55, 0.4, 0.22, 0.12};
    std::vector<Partial> partials;
    // Partials from 14400 Hz up are dropped: a 2000 Hz bell loses its 8.93 ratio (17860 Hz).
    for (std::size_t i = 0; i < std::size(kRatios); ++i)
        if (frequency * kRatios[i] < kTopFrequency * 1.6)
            partials.push_back({frequency * kRatios[i], kAmplitudes[i], decay * kDecays[i], 0.0});
    // After five time constants the longest partial is down to about 0.7 percent; the fade removes
    // the rest.
    const double length = decay * 5.0;
    Sound sound = Sound::Render(length, [&](double t) {
        const float strike = static_cast<float>(std::min(t / 0.0015, 1.0));
        return SumPartials(partials, t) * strike;
    });
    // Capped at a quarter of the length so a very short bell is not all fade.
    sound.FadeOut(std::min(0.05, length / 4.0));
    return sound;
}

Sound Instruments::Brass(double frequency, double seconds, std::uint32_t seed) {
    NoiseSource noise(seed);
    std::vector<double> phases;
    for (int k = 1; k <= 24; ++k) phases.push_back(noise.Unit());
    double phase = 0.0;
    return Sound::Render(seconds + 0.1, [&](double t) {
        // The lips find the pitch from slightly below, and the tone brightens with the breath.
        const double scoop = 1.0 - 0.025 * std::exp(-t / 0.02);
        const double vibrato = 1.0 + 0.003 * std::clamp((t - 0.25) / 0.2, 0.0, 1.0) * SineTable::Sin(5.0 * t);
        const double f = frequency * scoop * vibrato;
        phase += f / Sound::kRate;
        const float envelope = Envelope::Adsr(t, 0.03, 0.25, 0.8f, seconds, 0.09);
        // Loudness sets the spectrum: relative to the first harmonic, the fifth is about 0.5 at
        // full envelope but 0.04 near silence.
        const double brightness = 1.2 + 4.5 * envelope;
        float sum = 0.0f;
        for (std::size_t k = 1; k <= phases.size() && static_cast<double>(k) * f < kTopFrequency; ++k) {
            const double harmonic = static_cast<double>(k);
            sum += static_cast<float>(std::exp(-harmonic / brightness)) *
                   SineTable::Sin(phases[k - 1] + harmonic * phase);
        }
        return 0.5f * sum * envelope;
    });
}

Sound Instruments::Glide(double from, double to, double seconds, double decay) {
    const double ratio = to / from;
    const double logRatio = std::log(ratio);
    // From 400 to 800 Hz in 0.1 s, the end is reached after about 57.7 cycles. With equal
    // frequencies the formula would be 0 / 0, so from * t takes over.
    return Sound::Render(seconds, [&](double t) {
        // The phase is the integral of the exponential glide, so the pitch moves without steps.
        const double cycles = std::fabs(logRatio) < 1e-9
                                  ? from * t
                                  : from * seconds / logRatio * (std::pow(ratio, t / seconds) - 1.0);
        const float fade = static_cast<float>(std::min(1.0, (seconds - t) / 0.004));  // no click at the end
        return SineTable::Sin(cycles) * Envelope::Percussive(t, 0.0015, decay) * fade;
    });
}

}  // namespace soundgen
