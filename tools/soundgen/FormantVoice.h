#pragma once

#include "Sound.h"

#include <cstdint>
#include <vector>

namespace soundgen {

/// A small speaking voice: a glottal buzz whose partials are weighted by the resonances (formants)
/// of the vocal tract, plus breath and hiss noise shaped the same way. A phrase is a list of targets
/// that the articulation glides between; Laugh and Yes write the syllables the fisherman says.
class FormantVoice {
public:
    /// The first four formants of a vowel, Hz (a man's voice).
    struct Vowel {
        double f1, f2, f3, f4;
    };
    static constexpr Vowel kA{730, 1090, 2440, 3400};  ///< "ha"
    static constexpr Vowel kE{530, 1840, 2480, 3500};  ///< "heh", "yes"
    static constexpr Vowel kI{280, 2250, 2950, 3700};  ///< the "y" of "yes"
    static constexpr Vowel kO{500, 850, 2400, 3300};   ///< "ho"

    explicit FormantVoice(std::uint32_t seed) : m_seed(seed) {}

    /// Glides over `seconds` to this articulation: `voice`, `breath` and `hiss` are levels (about 0..1).
    void To(double seconds, Vowel vowel, double pitch, float voice, float breath, float hiss);
    void Silence(double seconds);
    /// One laughing syllable ("ha", "heh", "ho" by the vowel) starting at `pitch` Hz.
    void Laugh(Vowel vowel, double pitch, double seconds);
    /// "Yes!" with the rising pitch of someone pleased.
    void Yes(double pitch, double seconds);

    Sound Render() const;

private:
    struct Target {
        double time;
        Vowel vowel;
        double pitch;
        float voice, breath, hiss;
    };

    Target Last() const;

    std::vector<Target> m_targets;
    std::uint32_t m_seed;
};

}  // namespace soundgen
