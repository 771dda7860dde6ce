#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

class Sound;

/// A small room: parallel damped comb filters into series all-pass filters (the classic Schroeder
/// design). Mono in, mono out.
class Reverb {
public:
    /// `feedback` sets the length of the tail (0.7 short .. 0.85 long), `damping` its darkness.
    Reverb(float feedback, float damping);

    float Process(float input);
    /// Adds the room to `sound` at `wet` level. As a loop, the sound is played through twice and the
    /// second pass kept, so the tail of its end already rings at its start.
    void Apply(Sound& sound, float wet, bool loop);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };

    std::vector<Comb> m_combs;
    std::vector<AllPass> m_allPasses;
    float m_feedback;
    float m_damping;
};

}  // namespace soundgen
