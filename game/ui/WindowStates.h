#pragma once

namespace game {

/// The slots of a window's state table, in table order; `kCount` sizes the table.
enum class WindowStates { Initialization, Inactive, OpenAnimation, Active, Holded, CloseAnimation, kCount };

}  // namespace game
