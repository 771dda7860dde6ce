#pragma once

#include <cstdint>

namespace game {

/// The play field's collision layers: the hook touches fish and rubbish, and they never touch each
/// other (thousands of fish contacts a second would only cost time).
struct CollisionLayers {
    static constexpr std::uint16_t kFish = 0x0002;
    static constexpr std::uint16_t kHook = 0x0004;
};

}  // namespace game
