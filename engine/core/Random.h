#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The scene's one random generator: seeded once, so that a run with the same seed and input replays
/// exactly. Ranges follow the usual game-engine conventions documented on each call.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : m_engine(seed) {}

    void Seed(std::uint32_t seed) { m_engine.seed(seed); }
    /// An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 m_engine;
};

}  // namespace engine
