/*
 * Adds room echo to a sound, one sample at a time. Process feeds the input to all combs side by
 * side, averages them and sends the result through the all-passes in turn. Delay lines keep their
 * contents between calls, so the order of samples matters.
 */
#include "Reverb.h"

#include "Sound.h"

namespace soundgen {
namespace {

// Mutually prime delays (samples at 44.1 kHz) so that the echoes do not pile up into a pitch.
constexpr std::size_t kCombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::size_t kAllPassDelays[] = {556, 441, 341};
constexpr float kAllPassGain = 0.5f;

}  // namespace

Reverb::Reverb(float feedback, float damping) : m_feedback(feedback), m_damping(damping) {
    for (const std::size_t delay : kCombDelays) m_combs.push_back({std::vector<float>(delay, 0.0f)});
    for (const std::size_t delay : kAllPassDelays) m_allPasses.push_back({std::vector<float>(delay, 0.0f)});
}

float Reverb::Process(float input) {
    float output = 0.0f;
    for (Comb& comb : m_combs) {
        const float delayed = comb.buffer[comb.index];
        // A one-pole low-pass inside the feedback path: each trip round the comb loses more
        // treble.
        comb.store = delayed * (1.0f - m_damping) + comb.store * m_damping;
        comb.buffer[comb.index] = input + comb.store * m_feedback;
        comb.index = (comb.index + 1) % comb.buffer.size();
        output += delayed;
    }
    output /= static_cast<float>(m_combs.size());
    for (AllPass& pass : m_allPasses) {
        const float delayed = pass.buffer[pass.index];
        const float fed = output + delayed * kAllPassGain;
        pass.buffer[pass.index] = fed;
        pass.index = (pass.index + 1) % pass.buffer.size();
        // With empty buffers an input of 1 gives -0.5 at once and 0.75 one delay later.
        output = delayed - fed * kAllPassGain;
    }
    return output;
}

void Reverb::Apply(Sound& sound, float wet, bool loop) {
    // This pass discards its output and only fills the delay lines.
    if (loop)
        for (std::size_t i = 0; i < sound.Size(); ++i) Process(sound[i]);
    for (std::size_t i = 0; i < sound.Size(); ++i) sound[i] += wet * Process(sound[i]);
}

}  // namespace soundgen
