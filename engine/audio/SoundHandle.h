#pragma once

#include <cstdint>

namespace engine {

/// Names one playing effect of the audio service. Ids are never reused, so a handle whose effect has
/// finished or was stopped is simply stale: harmless everywhere, and never playing.
struct SoundHandle {
    std::uint64_t id = 0;  ///< 0 never names an effect (nothing was played).

    bool IsValid() const { return id != 0; }
    bool operator==(const SoundHandle&) const = default;
};

}  // namespace engine
