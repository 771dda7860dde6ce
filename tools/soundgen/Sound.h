#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace soundgen {

/// A mono sound at 44.1 kHz being built: sounds are rendered into it, mixed at offsets, shaped and
/// finally scaled to the peak level the game wants for them.
class Sound {
public:
    static constexpr int kRate = 44100;

    Sound() = default;
    explicit Sound(double seconds) : m_samples(Frames(seconds), 0.0f) {}

    static std::size_t Frames(double seconds);
    static double TimeOf(std::size_t frame) { return static_cast<double>(frame) / kRate; }

    /// A sound of `seconds` whose sample n is `generator(time of n)`.
    static Sound Render(double seconds, const std::function<float(double)>& generator);

    std::size_t Size() const { return m_samples.size(); }
    double Duration() const { return TimeOf(m_samples.size()); }
    float& operator[](std::size_t index) { return m_samples[index]; }
    float operator[](std::size_t index) const { return m_samples[index]; }
    const std::vector<float>& Samples() const { return m_samples; }

    /// Mixes `other` in from `atSeconds`, growing this sound when it reaches past the end.
    void Mix(const Sound& other, double atSeconds, float gain = 1.0f);
    /// Mixes `other` in from `atSeconds`, wrapping around the end: for loops, whose tails must
    /// sound again at their start.
    void MixWrapped(const Sound& other, double atSeconds, float gain = 1.0f);
    void Scale(float gain);

    float Peak() const;
    /// Scales the sound so that its highest peak is `peak` (0..1 of full scale).
    void Normalize(float peak);
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    /// Makes a loop of the first `loopSeconds`: the part after them is cross-faded (equal power) into
    /// the start, so the end runs on into the beginning without a seam.
    void CrossfadeLoop(double loopSeconds);
    /// Turns a loop round (it stays the same loop) so that it starts at the quietest rising zero
    /// crossing within `searchSeconds` of its start: then its first and last samples sit near zero.
    void RotateToZeroCrossing(double searchSeconds);

private:
    std::vector<float> m_samples;
};

}  // namespace soundgen
