#pragma once

namespace soundgen {

/// Amplitude shapes over time (seconds from a note's start), all starting and ending at zero.
class Envelope {
public:
    /// A linear rise over `attack`, then exponential decay with time constant `decay`.
    static float Percussive(double t, double attack, double decay);
    /// Attack, decay to `sustain`, held until `length`, then released to zero over `release`.
    static float Adsr(double t, double attack, double decay, float sustain, double length, double release);
    /// A smooth rise and fall (raised cosine) over `length`.
    static float Hann(double t, double length);
};

}  // namespace soundgen
