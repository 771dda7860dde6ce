#pragma once

#include <cstdint>

namespace soundgen {

/// A small seeded generator (xorshift32): every sound draws from its own fixed seed, so the files
/// come out byte for byte the same on every build.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : m_state(seed == 0 ? 0x9E3779B9U : seed) {}

    /// Uniform in [0, 1).
    float Unit() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state >> 8) / 16777216.0f;
    }
    /// Uniform in [-1, 1): white noise.
    float White() { return Unit() * 2.0f - 1.0f; }
    float Uniform(float low, float high) { return low + (high - low) * Unit(); }

private:
    std::uint32_t m_state;
};

}  // namespace soundgen
