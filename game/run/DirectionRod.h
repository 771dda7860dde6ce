#pragma once

namespace game {

/// The rod's vertical direction during a run.
enum class DirectionRod { DirectionBottom = 1, DirectionTop = 2, WithoutDirection = 3 };

}  // namespace game
