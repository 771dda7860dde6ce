#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace game {

class ParallaxControl;

/// One background layer under the parallax root: below the start point it slides up against the
/// root by `ParallaxKoefBottom` times the rod's depth, so it seems farther away the larger the factor.
class ParallaxEffect : public engine::Component {
public:
    engine::Vec2 velocity;
    float startPosbgParts = 0.0f;
    float distance = 0.0f;
    ParallaxControl* parallaxControl = nullptr;
    float ParallaxKoefBottom = 0.5f;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
