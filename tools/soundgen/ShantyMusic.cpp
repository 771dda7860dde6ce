#include "ShantyMusic.h"

#include "Instruments.h"
#include "NoiseSource.h"
#include "Reverb.h"

#include <array>
#include <vector>

namespace soundgen {
namespace {

constexpr int kRest = -1;
constexpr int kEighthsPerBar = 6;

struct Note {
    int pitch;  // MIDI note, or kRest
    int eighths;
};

struct Chord {
    int bass;                  // MIDI note of the root, low register
    int fifth;                 // the bass's second note in the bar
    std::array<int, 3> tones;  // the guitar's close voicing around middle C
};

// The tune: four phrases (A, A', B, A''), each bar six eighths long.
const std::vector<std::vector<Note>> kMelody = {
    {{62, 2}, {67, 1}, {67, 2}, {71, 1}}, {{72, 2}, {69, 1}, {72, 2}, {76, 1}},
    {{74, 2}, {71, 1}, {67, 2}, {71, 1}}, {{69, 3}, {66, 2}, {62, 1}},
    {{62, 2}, {67, 1}, {67, 2}, {71, 1}}, {{72, 2}, {69, 1}, {72, 2}, {76, 1}},
    {{74, 2}, {72, 1}, {71, 2}, {69, 1}}, {{67, 5}, {kRest, 1}},
    {{71, 2}, {71, 1}, {76, 2}, {71, 1}}, {{72, 2}, {71, 1}, {69, 2}, {67, 1}},
    {{71, 2}, {74, 1}, {79, 2}, {74, 1}}, {{78, 3}, {76, 2}, {74, 1}},
    {{74, 2}, {71, 1}, {67, 2}, {71, 1}}, {{72, 2}, {76, 1}, {74, 2}, {72, 1}},
    {{69, 2}, {72, 1}, {71, 2}, {69, 1}}, {{67, 5}, {kRest, 1}},
};

constexpr Chord kG{43, 50, {55, 59, 62}};
constexpr Chord kC{48, 55, {55, 60, 64}};
constexpr Chord kD{50, 57, {54, 57, 62}};
constexpr Chord kEm{40, 47, {55, 59, 64}};
constexpr Chord kD7{50, 57, {54, 60, 62}};
const Chord kChords[ShantyMusic::kBars] = {kG, kC, kG, kD, kG, kC, kD, kG, kEm, kC, kG, kD, kG, kC, kD7, kG};

bool PhraseEnd(int bar) {
    return bar == 7 || bar == 15;
}
bool Bridge(int bar) {
    return bar >= 8 && bar < 12;
}

}  // namespace

Sound ShantyMusic::Render() {
    const double eighth = BarSeconds() / kEighthsPerBar;
    Sound music(BarSeconds() * kBars);
    NoiseSource human(7);
    std::uint32_t seed = 1000;
    // Players are never exactly on the grid; a few milliseconds either way keeps it relaxed. Both
    // draws happen here, in a fixed order, whatever order a compiler evaluates arguments in.
    const auto play = [&](const Sound& note, double at, float level) {
        const double time = at + 0.005 * human.White();
        const float loudness = level * human.Uniform(0.9f, 1.05f);
        music.MixWrapped(note, time, loudness);
    };

    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = BarSeconds() * bar;
        const Chord& chord = kChords[bar];

        // Bass on the two beats of the bar; at a phrase end it rings through the bar.
        const double bassLength = PhraseEnd(bar) ? 5.0 * eighth : 2.9 * eighth;
        play(Instruments::Pluck(Instruments::Frequency(chord.bass), bassLength, 1.2, seed++), barStart,
             0.55f);
        if (!PhraseEnd(bar))
            play(Instruments::Pluck(Instruments::Frequency(chord.fifth), bassLength, 1.2, seed++),
                 barStart + 3.0 * eighth, 0.45f);

        // The guitar's "pa-pa" after each bass note, strummed upwards, the first a little stronger.
        for (const int step : {1, 2, 4, 5}) {
            if (PhraseEnd(bar) && step > 2) continue;
            const double strum = barStart + step * eighth;
            const float accent = step == 1 || step == 4 ? 0.17f : 0.12f;
            for (std::size_t i = 0; i < chord.tones.size(); ++i)
                play(Instruments::Pluck(Instruments::Frequency(chord.tones[i]), 0.9 * eighth, 0.5, seed++),
                     strum + 0.009 * static_cast<double>(i), accent);
        }

        // The tune: concertina, with the low whistle leading over it in the bridge.
        double at = barStart;
        for (const Note& note : kMelody[static_cast<std::size_t>(bar)]) {
            const double length = note.eighths * eighth;
            if (note.pitch != kRest) {
                const double held = length * 0.93;
                const double f = Instruments::Frequency(note.pitch);
                if (Bridge(bar)) {
                    play(Instruments::Whistle(f, held, seed++), at, 0.42f);
                    play(Instruments::Reed(f / 2.0, held, seed++), at, 0.22f);
                } else {
                    play(Instruments::Reed(f, held, seed++), at, 0.4f);
                }
            }
            at += length;
        }
    }

    Reverb(0.8f, 0.35f).Apply(music, 0.22f, true);
    music.RotateToZeroCrossing(0.01);
    music.Normalize(0.4f);
    return music;
}

}  // namespace soundgen
