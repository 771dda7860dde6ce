#pragma once

namespace engine {

/// How a body moves: by forces and gravity, only by its velocity (and game code), or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

}  // namespace engine
