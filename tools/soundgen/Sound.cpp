/*
 * Builds and reshapes a buffer of mono samples. Times in seconds become sample positions through
 * Frames, and the editing methods then work in place on m_samples. Mix and CrossfadeLoop can
 * change the length, while the other editing methods keep it.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

// Rounds to the nearest frame, so 0.01 s gives 441; negative times count as zero.
std::size_t Sound::Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * kRate));
}

Sound Sound::Render(double seconds, const std::function<float(double)>& generator) {
    Sound sound(seconds);
    for (std::size_t i = 0; i < sound.Size(); ++i) sound[i] = generator(TimeOf(i));
    return sound;
}

void Sound::Mix(const Sound& other, double atSeconds, float gain) {
    const std::size_t start = Frames(atSeconds);
    if (m_samples.size() < start + other.Size()) m_samples.resize(start + other.Size(), 0.0f);
    for (std::size_t i = 0; i < other.Size(); ++i) m_samples[start + i] += other[i] * gain;
}

void Sound::MixWrapped(const Sound& other, double atSeconds, float gain) {
    // An empty loop has no length to wrap around, and the modulo below would divide by zero.
    if (m_samples.empty()) return;
    const std::size_t start = Frames(atSeconds) % m_samples.size();
    for (std::size_t i = 0; i < other.Size(); ++i)
        m_samples[(start + i) % m_samples.size()] += other[i] * gain;
}

void Sound::Scale(float gain) {
    for (float& sample : m_samples) sample *= gain;
}

float Sound::Peak() const {
    float peak = 0.0f;
    for (const float sample : m_samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

void Sound::Normalize(float peak) {
    const float current = Peak();
    // Silence has no peak to scale from and stays as it is.
    if (current > 0.0f) Scale(peak / current);
}

void Sound::FadeIn(double seconds) {
    const std::size_t frames = std::min(Frames(seconds), m_samples.size());
    for (std::size_t i = 0; i < frames; ++i)
        m_samples[i] *= static_cast<float>(i) / static_cast<float>(frames);
}

void Sound::FadeOut(double seconds) {
    const std::size_t frames = std::min(Frames(seconds), m_samples.size());
    const std::size_t start = m_samples.size() - frames;
    // Ends on exactly zero, so a one-shot never clicks when it stops.
    for (std::size_t i = 0; i < frames; ++i)
        m_samples[start + i] *= static_cast<float>(frames - 1 - i) / static_cast<float>(frames);
}

void Sound::CrossfadeLoop(double loopSeconds) {
    const std::size_t loop = std::min(Frames(loopSeconds), m_samples.size());
    // The blend can be no longer than the material after the loop point, nor than the loop itself.
    const std::size_t overlap = std::min(m_samples.size() - loop, loop);
    for (std::size_t i = 0; i < overlap; ++i) {
        // The squares of sine and cosine add up to 1, which keeps the power even across the blend.
        // At i = 0 the cosine is near 1, so the loop starts almost on sample `loop`, the one that
        // followed its new last sample.
        const double angle =
            0.5 * std::numbers::pi * (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
        m_samples[i] = m_samples[i] * static_cast<float>(std::sin(angle)) +
                       m_samples[loop + i] * static_cast<float>(std::cos(angle));
    }
    m_samples.resize(loop);
}

void Sound::RotateToZeroCrossing(double searchSeconds) {
    const std::size_t size = m_samples.size();
    if (size < 2) return;
    const std::size_t search = std::min(Frames(searchSeconds), size / 2);
    const auto at = [this, size](std::size_t index) { return m_samples[index % size]; };
    std::size_t best = 0;
    // The present start sets the level to beat; if no crossing is quieter, best stays 0 and the
    // rotation changes nothing.
    float bestLevel = std::fabs(at(0)) + std::fabs(at(size - 1));
    for (std::size_t offset = 0; offset <= search; ++offset) {
        // Looks forwards and backwards from the start by the same distance. At offset 0 the second
        // index equals size and wraps to 0.
        for (const std::size_t index : {offset, size - offset}) {
            const std::size_t here = index % size;
            const std::size_t before = (here + size - 1) % size;
            const bool rising = at(before) <= 0.0f && at(here) >= 0.0f;
            const float level = std::fabs(at(before)) + std::fabs(at(here));
            if (rising && level < bestLevel) {
                best = here;
                bestLevel = level;
            }
        }
    }
    std::rotate(m_samples.begin(), m_samples.begin() + static_cast<std::ptrdiff_t>(best), m_samples.end());
}

}  // namespace soundgen
