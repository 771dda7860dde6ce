#pragma once

#include <cstdint>

namespace game {

/// Which upgrade line an upgrade notification is about.
enum class UpgradeItems : std::int32_t { Hook = 0, Coil = 1 };

}  // namespace game
