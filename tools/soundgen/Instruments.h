#pragma once

#include "Sound.h"

#include <cstdint>

namespace soundgen {

/// Single notes of the instruments our sounds and music are made of, synthesised from sums of
/// partials with their own envelopes. `seconds` is how long the note is held; the rendered sound is
/// longer by the note's natural release, and it starts and ends at zero.
class Instruments {
public:
    /// A plucked string (guitar, bass): partials of a string plucked near its end, the high ones
    /// dying first. `sustain` is the time constant of the fundamental.
    static Sound Pluck(double frequency, double seconds, double sustain, std::uint32_t seed);
    /// A concertina: two free reeds a few cents apart, beating gently.
    static Sound Reed(double frequency, double seconds, std::uint32_t seed);
    /// A soft tin whistle with breath and a little vibrato.
    static Sound Whistle(double frequency, double seconds, std::uint32_t seed);
    /// A small bell or chime; `decay` is the time constant of its fundamental.
    static Sound Bell(double frequency, double decay);
    /// A brass note whose tone opens up as it is blown.
    static Sound Brass(double frequency, double seconds, std::uint32_t seed);
    /// A pure tone gliding exponentially from `from` to `to` Hz over its length, fading with `decay`:
    /// bubbles, plops and blips.
    static Sound Glide(double from, double to, double seconds, double decay);

    /// Equal temperament: MIDI note 69 is A4 = 440 Hz.
    static double Frequency(int midiNote);
};

}  // namespace soundgen
