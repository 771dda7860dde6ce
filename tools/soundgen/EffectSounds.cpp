/*
 * Builds the game's effect sounds by calculation: layers of glides, bells, brass, voice and
 * filtered noise are rendered, mixed at chosen start times and gains, then faded or looped and
 * normalized. Layer gains therefore set only the balance inside an effect, while the last step
 * sets its peak. The noise sources here have fixed seeds, so a sound's variation is repeatable as
 * long as the order of the draws stays the same; an added draw shifts those after it.
 */
#include "EffectSounds.h"

#include "Biquad.h"
#include "Envelope.h"
#include "FormantVoice.h"
#include "Instruments.h"
#include "NoiseSource.h"
#include "Reverb.h"
#include "SineTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// Peak levels: interface sounds sit below the catch and reward sounds, and the loops that run under
// a whole descent sit lowest so they never tire the ear.
constexpr float kQuietPeak = 0.35f;
constexpr float kInterfacePeak = 0.5f;
constexpr float kEventPeak = 0.65f;
constexpr float kHighlightPeak = 0.72f;
constexpr float kVoicePeak = 0.55f;

// Filtered noise with a percussive envelope: the raw material of splashes, clicks and crackles.
Sound NoiseBurst(std::uint32_t seed, double seconds, Biquad filter, double attack, double decay) {
    // The filter is a copy, so a burst does not change the caller's filter, and its state runs on
    // through this one render.
    NoiseSource noise(seed);
    return Sound::Render(seconds, [&](double t) {
        return filter.Process(noise.White()) * Envelope::Percussive(t, attack, decay);
    });
}

// The "bloop" of a small bubble or a thing dropping in: a tone that rises as it closes.
Sound Plop(double from, double to, double seconds) {
    return Instruments::Glide(from, to, seconds, seconds / 2.5);
}

void Finish(Sound& sound, float peak, double fadeOut = 0.02) {
    // The fade comes first so that Normalize measures the faded samples; a peak inside the tail
    // would otherwise be lowered afterwards and miss the target.
    sound.FadeOut(fadeOut);
    sound.Normalize(peak);
}

}  // namespace

Sound EffectSounds::Tap() {
    Sound sound(0.09);
    sound.Mix(Instruments::Glide(1700.0, 1050.0, 0.06, 0.012), 0.0);
    sound.Mix(Instruments::Glide(620.0, 560.0, 0.07, 0.02), 0.0, 0.35f);
    sound.Mix(NoiseBurst(11, 0.004, Biquad(Biquad::Type::HighPass, 3000.0f, 0.7f), 0.0003, 0.001), 0.0,
              0.25f);
    Finish(sound, kInterfacePeak, 0.01);
    return sound;
}

Sound EffectSounds::Count() {
    Sound sound(0.06);
    sound.Mix(Instruments::Glide(2400.0, 2300.0, 0.05, 0.008), 0.0);
    sound.Mix(Instruments::Glide(4800.0, 4600.0, 0.03, 0.004), 0.0, 0.2f);
    Finish(sound, kQuietPeak, 0.01);
    return sound;
}

Sound EffectSounds::Coin() {
    Sound sound(1.2);
    sound.Mix(Instruments::Bell(Instruments::Frequency(83), 0.05), 0.0, 0.7f);    // B5
    // Enters 75 ms after the first bell and five semitones higher; the noise below starts with it,
    // so the accent falls on the second note.
    sound.Mix(Instruments::Bell(Instruments::Frequency(88), 0.22), 0.075, 1.0f);  // E6
    sound.Mix(NoiseBurst(21, 0.1, Biquad(Biquad::Type::HighPass, 7000.0f, 0.7f), 0.001, 0.02), 0.075, 0.12f);
    Finish(sound, kEventPeak, 0.1);
    return sound;
}

Sound EffectSounds::Catch() {
    Sound sound(0.9);
    sound.Mix(Plop(260.0, 820.0, 0.09), 0.0);
    sound.Mix(NoiseBurst(31, 0.08, Biquad(Biquad::Type::BandPass, 1800.0f, 1.0f), 0.002, 0.02), 0.0, 0.25f);
    // Starts at 0.08 s, just before the 0.09 s plop ends, so the bells grow out of it without a
    // gap.
    sound.Mix(Instruments::Bell(Instruments::Frequency(79), 0.14), 0.08, 0.45f);  // G5
    sound.Mix(Instruments::Bell(Instruments::Frequency(86), 0.17), 0.13, 0.4f);   // D6
    Finish(sound, kEventPeak, 0.15);
    return sound;
}

Sound EffectSounds::RareCatch() {
    NoiseSource random(41);
    Sound sound(1.8);
    sound.Mix(Plop(240.0, 860.0, 0.1), 0.0);
    // C major, rising: C6 E6 G6 C7.
    const int arpeggio[] = {84, 88, 91, 96};
    // The notes start at 0.09, 0.155, 0.22 and 0.285 s; the bell's second argument grows from 0.22
    // to 0.40 and the gain from 0.45 to 0.57, so the run builds towards its top note.
    for (int i = 0; i < 4; ++i)
        sound.Mix(Instruments::Bell(Instruments::Frequency(arpeggio[i]), 0.22 + 0.06 * i), 0.09 + 0.065 * i,
                  0.45f + 0.04f * static_cast<float>(i));
    // Glitter: tiny high blips thinning out, like sparks.
    for (int i = 0; i < 18; ++i) {
        // The power crowds the blips towards the start: a draw of 0.25 gives 0.15 + 0.9 * 0.125 =
        // 0.26 s, where an even spread would give 0.375. The latest start is 1.05 s, so the factor
        // 1.1 - at stays positive.
        const double at = 0.15 + 0.9 * std::pow(random.Unit(), 1.5);
        const double f = random.Uniform(3000.0f, 6500.0f);
        sound.Mix(Instruments::Glide(f, f * 1.12, 0.035, 0.008), at,
                  random.Uniform(0.05f, 0.12f) * static_cast<float>(1.1 - at));
    }
    // A soft pad of the same chord underneath, swelling in and out.
    for (const int note : {72, 76, 79}) {
        const double f = Instruments::Frequency(note);
        sound.Mix(Sound::Render(1.3,
                                [f](double t) {
                                    return (SineTable::Sin(f * t) + 0.3f * SineTable::Sin(2.0 * f * t)) *
                                           Envelope::Hann(t, 1.3);
                                }),
                  0.1, 0.09f);
    }
    // Added before Finish, so that the reverb is faded with the rest and counted in the peak.
    Reverb(0.8f, 0.3f).Apply(sound, 0.3f, false);
    Finish(sound, kHighlightPeak, 0.2);
    return sound;
}

Sound EffectSounds::Reward() {
    Sound sound(1.8);
    // A triplet pick-up G4 C5 E5 into a held C major chord with G5 on top.
    const int pickup[] = {67, 72, 76};
    // Starts at 0, 0.1 and 0.2 s put the chord at 0.3 s exactly on the next beat of the triplet.
    for (int i = 0; i < 3; ++i)
        sound.Mix(Instruments::Brass(Instruments::Frequency(pickup[i]), 0.08, 50 + static_cast<unsigned>(i)),
                  0.1 * i, 0.8f);
    const struct {
        int note;
        float gain;
    } chord[] = {{79, 1.0f}, {76, 0.55f}, {72, 0.5f}, {48, 0.55f}};
    // The top G carries the melody at full gain; the others stay near half. The note is added to
    // the last argument, so the four voices pass 139, 136, 132 and 108, clear of the pick-up's 50
    // to 52.
    for (const auto& voice : chord)
        sound.Mix(Instruments::Brass(Instruments::Frequency(voice.note), 0.8,
                                     60 + static_cast<unsigned>(voice.note)),
                  0.3, voice.gain);
    sound.Mix(Instruments::Glide(110.0, 92.0, 0.6, 0.18), 0.3, 0.6f);  // a timpani stroke under the chord
    sound.Mix(NoiseBurst(51, 0.6, Biquad(Biquad::Type::HighPass, 6000.0f, 0.7f), 0.002, 0.25), 0.3, 0.05f);
    Reverb(0.78f, 0.35f).Apply(sound, 0.25f, false);
    Finish(sound, kHighlightPeak, 0.15);
    return sound;
}

Sound EffectSounds::FishingReel() {
    NoiseSource random(61);
    constexpr double kLength = 1.35;
    Sound sound(kLength);
    // The ratchet speeds up as the line comes in fast and slows for the last turns.
    const auto clicksPerSecond = [](double t) {
        // The rate goes from 26 clicks a second to 36 at 0.4 s, holds until 1 s, then drops to 16
        // at 1.25 s, where the loop below ends. Further on it would reach 0 at 1.45 s, and the
        // loop divides by it.
        if (t < 1.0) return 26.0 + 10.0 * std::min(t / 0.4, 1.0);
        return 36.0 - 20.0 * (t - 1.0) / 0.25;
    };
    int click = 0;
    for (double t = 0.02; t < 1.25; t += (1.0 + 0.06 * random.White()) / clicksPerSecond(t), ++click) {
        const float pitch = random.Uniform(0.96f, 1.04f);
        const float level = (click % 2 == 0 ? 1.0f : 0.8f) * random.Uniform(0.85f, 1.0f);
        // New filters for each click start from silence, so no ringing is carried over from the
        // last one.
        Biquad pawl(Biquad::Type::BandPass, 3300.0f * pitch, 3.0f);
        Biquad body(Biquad::Type::BandPass, 1500.0f * pitch, 6.0f);
        NoiseSource noise(1000 + static_cast<unsigned>(click));
        sound.Mix(Sound::Render(0.025,
                                [&](double s) {
                                    // Noise drives the filters for 1.2 ms only; after that they
                                    // ring by themselves under the 5 ms decay.
                                    const float excite = s < 0.0012 ? noise.White() : 0.0f;
                                    return (pawl.Process(excite) + 0.6f * body.Process(excite)) *
                                           static_cast<float>(std::exp(-s / 0.005));
                                }),
                  t, level);
    }
    // The whirr of the spool under the clicks.
    NoiseSource noise(62);
    Biquad whirr(Biquad::Type::BandPass, 900.0f, 2.0f);
    sound.Mix(Sound::Render(kLength,
                            [&](double t) {
                                // Full speed is reached at 0.1 s and held until 0.95 s; it falls
                                // to 0 at 1.3 s, after the last click has started.
                                const double speed =
                                    std::min(t / 0.1, 1.0) * std::clamp((1.3 - t) / 0.35, 0.0, 1.0);
                                return whirr.Process(noise.White()) * static_cast<float>(speed);
                            }),
              0.0, 0.1f);
    // The clicks are sharp; above 9 kHz they would only hiss.
    Biquad soften(Biquad::Type::LowPass, 9000.0f, 0.7f);
    for (std::size_t i = 0; i < sound.Size(); ++i) sound[i] = soften.Process(sound[i]);
    sound.FadeIn(0.005);
    Finish(sound, kEventPeak, 0.06);
    return sound;
}

Sound EffectSounds::WaterSplash() {
    NoiseSource random(71);
    Sound sound(1.2);
    NoiseSource noise(72);
    // Tuned in the callback for every sample: 7000 Hz at the impact, about 3000 Hz after 0.12 s,
    // then on towards 700 Hz. Set keeps the filter's state, so the sweep runs on without
    // restarting.
    Biquad sweep;
    Biquad lowCut(Biquad::Type::HighPass, 150.0f, 0.7f);
    sound.Mix(Sound::Render(0.9,
                            [&](double t) {
                                // The spray is bright at the impact and darkens as the water closes.
                                sweep.Set(Biquad::Type::LowPass,
                                          static_cast<float>(700.0 + 6300.0 * std::exp(-t / 0.12)), 0.8f);
                                const float envelope = Envelope::Percussive(t, 0.003, 0.1) +
                                                       0.5f * Envelope::Percussive(t - 0.05, 0.02, 0.2);
                                return lowCut.Process(sweep.Process(noise.White())) * envelope;
                            }),
              0.0);
    sound.Mix(Instruments::Glide(190.0, 85.0, 0.25, 0.07), 0.0, 0.5f);  // the plunge
    // A bubble ends at 2.2 times its starting pitch, and later ones are weaker: a gain of 0.23 at
    // 0.08 s and 0.1 at 0.6 s.
    for (int i = 0; i < 9; ++i) {
        const double at = random.Uniform(0.08f, 0.6f);
        const double f = random.Uniform(500.0f, 1400.0f);
        const double length = random.Uniform(0.02f, 0.05f);
        sound.Mix(Plop(f, f * 2.2, length), at, 0.25f * static_cast<float>(1.0 - at));
    }
    for (int i = 0; i < 5; ++i) {
        const double at = random.Uniform(0.3f, 0.9f);
        const double f = random.Uniform(1800.0f, 3200.0f);
        sound.Mix(Instruments::Glide(f, f * 1.6, 0.018, 0.006), at, 0.12f);  // droplets falling back
    }
    Finish(sound, kHighlightPeak, 0.1);
    return sound;
}

Sound EffectSounds::Bubble() {
    NoiseSource random(81);
    constexpr double kLoop = 2.0;
    constexpr double kEdge = 0.03;  // bubbles stay clear of the loop point, which stays silent
    Sound sound(kLoop);
    // The last bubble starts before 1.89 s and lasts 0.07 s at most, so it is over by 1.96 s,
    // before the edge at 1.97 s.
    for (double at = kEdge + 0.02; at < kLoop - kEdge - 0.08; at += random.Uniform(0.07f, 0.2f)) {
        const double f = random.Uniform(450.0f, 1100.0f);
        const double length = random.Uniform(0.03f, 0.07f);
        const double rise = random.Uniform(1.8f, 2.6f);
        const float level = random.Uniform(0.35f, 1.0f);
        sound.Mix(Plop(f, f * rise, length), at, level);
    }
    Biquad muffle(Biquad::Type::LowPass, 3500.0f, 0.7f);
    for (std::size_t i = 0; i < sound.Size(); ++i) sound[i] = muffle.Process(sound[i]);
    sound.Normalize(kQuietPeak);
    return sound;
}

Sound EffectSounds::Underwater() {
    constexpr double kLoop = 4.0;
    constexpr double kOverlap = 0.6;
    constexpr double kSettle = 0.3;  // filters warm up before anything is kept
    NoiseSource noise(91);
    Biquad dark(Biquad::Type::LowPass, 320.0f, 0.7f);
    Biquad noRumble(Biquad::Type::HighPass, 35.0f, 0.7f);
    Biquad current(Biquad::Type::BandPass, 110.0f, 3.0f);
    double brown = 0.0;
    Sound raw = Sound::Render(kSettle + kLoop + kOverlap, [&](double t) {
        // A leaky sum turns white noise into a deep rumble; without the factor 0.995 it would
        // wander off without limit.
        brown = 0.995 * brown + 0.05 * noise.White();
        // Time is counted from the first kept frame, so the swells line up with the loop: 0.25 Hz
        // makes one full turn in 4 s and 0.75 Hz three. The swell stays between 0.5 and 1.
        const double x = t - kSettle;
        // Swells at multiples of a quarter hertz repeat exactly every loop.
        const double swell = 0.75 + 0.15 * SineTable::Sin(0.25 * x) + 0.1 * SineTable::Sin(0.75 * x + 0.15);
        const float deep = noRumble.Process(dark.Process(static_cast<float>(brown)));
        return (deep + 0.4f * current.Process(noise.White())) * static_cast<float>(swell);
    });
    Sound kept(kLoop + kOverlap);
    // Drops the first 0.3 s, in which the filters and the leaky sum build up from zero.
    for (std::size_t i = 0; i < kept.Size(); ++i) kept[i] = raw[i + Sound::Frames(kSettle)];
    kept.CrossfadeLoop(kLoop);
    // Far-off bubbles rising, wrapped so they may sit anywhere in the loop.
    NoiseSource random(92);
    Biquad far(Biquad::Type::LowPass, 900.0f, 0.7f);
    for (int i = 0; i < 3; ++i) {
        const double f = random.Uniform(250.0f, 400.0f);
        Sound bubble = Plop(f, f * 1.8, 0.09);
        for (std::size_t s = 0; s < bubble.Size(); ++s) bubble[s] = far.Process(bubble[s]);
        // Mixed in after the crossfade, when the loop point is settled; a bubble that starts close
        // to 4 s runs on at the beginning.
        kept.MixWrapped(bubble, random.Uniform(0.0f, static_cast<float>(kLoop)), 0.05f);
    }
    // A closed loop may start anywhere, so rotating only moves the starting point. No fade
    // follows, as it would be heard as a dip on each pass.
    kept.RotateToZeroCrossing(0.05);
    kept.Normalize(0.3f);
    return kept;
}

Sound EffectSounds::Boat() {
    NoiseSource random(101);
    Sound sound(2.0);
    // A creak is stick-slip friction: a train of tiny impulses ringing the planks' resonances.
    const auto creak = [&random](double length, double fromRate, double peakRate, double toRate,
                                 double tune) {
        Biquad low(Biquad::Type::BandPass, static_cast<float>(380.0 * tune), 14.0f);
        Biquad mid(Biquad::Type::BandPass, static_cast<float>(820.0 * tune), 16.0f);
        Biquad high(Biquad::Type::BandPass, static_cast<float>(1350.0 * tune), 18.0f);
        double next = 0.0;
        return Sound::Render(length, [&, length](double t) {
            float impulse = 0.0f;
            if (t >= next) {
                // The rate rises to peakRate at the middle and falls again, both halves meeting
                // there. In the first creak, 0.225 s is x = 0.25: 38 + 24 * 0.5 = 50 impulses a
                // second, so the next comes about 20 ms later.
                const double x = t / length;
                const double rate = x < 0.5 ? fromRate + (peakRate - fromRate) * 2.0 * x
                                            : peakRate + (toRate - peakRate) * (2.0 * x - 1.0);
                next = t + (1.0 + 0.08 * random.White()) / rate;
                impulse = random.Uniform(0.7f, 1.0f);
            }
            return (low.Process(impulse) + 0.7f * mid.Process(impulse) + 0.45f * high.Process(impulse)) *
                   Envelope::Hann(t, length);
        });
    };
    // Narrow resonances pass little of each impulse: the creaks need the gain to carry over the water.
    sound.Mix(creak(0.9, 38.0, 62.0, 45.0, 1.0), 0.05, 4.0f);
    // A tune of 0.85 lowers the resonances to 323, 697 and about 1148 Hz, so the second creak
    // sounds deeper.
    sound.Mix(creak(0.4, 30.0, 45.0, 36.0, 0.85), 1.1, 2.5f);
    // Water lapping at the hull.
    NoiseSource noise(102);
    for (const double at : {0.3, 1.2}) {
        Biquad lap;
        sound.Mix(Sound::Render(0.45,
                                [&](double t) {
                                    lap.Set(Biquad::Type::LowPass,
                                            static_cast<float>(300.0 + 600.0 * Envelope::Hann(t, 0.45)),
                                            0.9f);
                                    return lap.Process(noise.White()) * Envelope::Hann(t, 0.45);
                                }),
                  at, 0.25f);
    }
    Finish(sound, kInterfacePeak, 0.1);
    return sound;
}

Sound EffectSounds::Redhot() {
    Sound sound(1.1);
    NoiseSource noise(111);
    Biquad whoosh;
    // The band climbs by equal ratios in equal times: 350 Hz at the start, about 1058 Hz at 0.225
    // s and 3200 Hz at 0.45 s.
    sound.Mix(Sound::Render(0.5,
                            [&](double t) {
                                whoosh.Set(Biquad::Type::BandPass,
                                           static_cast<float>(350.0 * std::pow(3200.0 / 350.0, t / 0.45)),
                                           1.5f);
                                const double rise = std::sin(std::numbers::pi * std::min(t / 0.5, 1.0));
                                return whoosh.Process(noise.White()) * static_cast<float>(rise * rise);
                            }),
              0.0, 1.2f);
    // Sizzle: sparse crackles over a hiss that dies away.
    NoiseSource random(112);
    for (int i = 0; i < 60; ++i) {
        // A power below 1 moves the crackles a little later, a draw of 0.5 landing at 0.46 s
        // instead of 0.4, while the gain factor falls from 1 to 0.2.
        const double at = 0.8 * std::pow(random.Unit(), 0.8);
        sound.Mix(NoiseBurst(2000 + static_cast<unsigned>(i), 0.01,
                             Biquad(Biquad::Type::HighPass, 5000.0f, 0.7f), 0.0002, 0.002),
                  at, random.Uniform(0.1f, 0.3f) * static_cast<float>(1.0 - at));
    }
    Biquad roarFilter(Biquad::Type::LowPass, 250.0f, 0.7f);
    sound.Mix(Sound::Render(
                  0.6, [&](double t) { return roarFilter.Process(noise.White()) * Envelope::Hann(t, 0.6); }),
              0.0, 0.6f);
    sound.Mix(Instruments::Bell(Instruments::Frequency(93), 0.22), 0.42, 0.6f);    // A6
    sound.Mix(Instruments::Bell(Instruments::Frequency(100), 0.15), 0.45, 0.25f);  // E7
    Finish(sound, kEventPeak, 0.1);
    return sound;
}

Sound EffectSounds::VoiceLaughYes(int variant) {
    using V = FormantVoice;
    FormantVoice voice(120 + static_cast<unsigned>(variant));
    voice.Silence(0.02);
    // The calls fill the voice in speaking order, and Render below turns it into samples. Within a
    // run of laughs the pitch falls from one syllable to the next, as with 135, 128 and 120 in
    // variant 1.
    switch (variant) {
        case 1:  // "ha-ha-ha, yes!"
            voice.Laugh(V::kA, 135, 0.16);
            voice.Laugh(V::kA, 128, 0.15);
            voice.Laugh(V::kA, 120, 0.17);
            voice.Silence(0.06);
            voice.Yes(118, 0.48);
            break;
        case 2:  // "yes! ha-ha"
            voice.Yes(112, 0.46);
            voice.Silence(0.08);
            voice.Laugh(V::kA, 125, 0.15);
            voice.Laugh(V::kA, 116, 0.18);
            break;
        case 3:  // a quick "ha-ha yes!"
            voice.Laugh(V::kA, 142, 0.13);
            voice.Laugh(V::kA, 134, 0.14);
            voice.Silence(0.04);
            voice.Yes(130, 0.42);
            break;
        case 4:  // "heh-heh-heh, yes!"
            voice.Laugh(V::kE, 120, 0.14);
            voice.Laugh(V::kE, 114, 0.14);
            voice.Laugh(V::kE, 108, 0.15);
            voice.Silence(0.06);
            voice.Yes(108, 0.5);
            break;
        case 5:  // a big laugh, then "yes!"
            voice.Laugh(V::kA, 155, 0.14);
            voice.Laugh(V::kA, 148, 0.13);
            voice.Laugh(V::kA, 140, 0.13);
            voice.Laugh(V::kA, 130, 0.17);
            voice.Silence(0.05);
            voice.Yes(128, 0.45);
            break;
        case 6:  // "yes, yes!"
            // The only variant without a laugh; its second word is higher than the first, 128
            // after 116.
            voice.Yes(116, 0.38);
            voice.Silence(0.06);
            voice.Yes(128, 0.45);
            break;
        case 7:  // a jolly "ho-ho, yes!"
            voice.Laugh(V::kO, 112, 0.17);
            voice.Laugh(V::kO, 104, 0.19);
            voice.Silence(0.06);
            voice.Yes(102, 0.5);
            break;
        default:  // the deeper voice: "ha-ha, yes!"
            // Also taken for 0 and for numbers outside 1 to 7.
            voice.Laugh(V::kA, 108, 0.16);
            voice.Laugh(V::kA, 100, 0.17);
            voice.Silence(0.05);
            voice.Yes(96, 0.5);
            break;
    }
    // The closing silence is longer than the 0.03 s fade in Finish, which would otherwise cut into
    // the last consonant.
    voice.Silence(0.05);
    Sound sound = voice.Render();
    Reverb(0.7f, 0.4f).Apply(sound, 0.08f, false);
    // A voice is dense: at the effects' peak it would sound louder than all of them.
    Finish(sound, kVoicePeak, 0.03);
    return sound;
}

}  // namespace soundgen
