#pragma once

#include <cstdint>

namespace engine {

/// Names one running sequence. Stale handles (the sequence finished or was stopped, and its slot
/// reused) are recognised by the generation and are harmless everywhere.
struct SequenceHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  ///< 0 never names a sequence.

    bool IsValid() const { return generation != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

}  // namespace engine
