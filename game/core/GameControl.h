#pragma once

#include "engine/core/Component.h"

namespace game {

/// Measures the screen once at creation: the half-width of the camera's view in world units, which
/// the fish and the steering use as their bounds.
class GameControl : public engine::Component {
public:
    static inline float BoundsScreen = 0.0f;
    static inline float BoundsScreenWithoutOffset = 0.0f;
    /// How far beyond the view's edges the fish swim (and are placed) before they turn; set from the
    /// scene before this component is created.
    static inline float Offset = 0.6f;

    void Awake() override;

    /// Rounds to one decimal place, ties to even (2.25 gives 2.2).
    static float RoundToTenth(float value);
};

}  // namespace game
