#pragma once

#include <cstdint>

namespace engine {

/// Names one tween of a scene's Tweener. Ids are never reused, so a handle of a finished or killed
/// tween is harmless everywhere.
struct TweenHandle {
    std::uint64_t id = 0;  ///< 0 never names a tween.

    bool IsValid() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
