#pragma once

namespace game {

/// How a window shows and hides its content: scaled and faded by the window itself, switched at once,
/// or by the "Open" and "Close" clips of its clip player.
enum class AnimationType { Default, OnOff, Animator };

}  // namespace game
