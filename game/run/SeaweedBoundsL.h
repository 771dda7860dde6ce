#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

/// A seaweed sprite that hugs the left edge of the view with its outer side; the right-hand and
/// mirrored variants only change the side.
class SeaweedBoundsL : public engine::Component {
public:
    float boundsScreen = 0.0f;
    float sizeSpriteX = 0.0f;
    engine::Transform* ts = nullptr;

    void Awake() override;

protected:
    virtual void SetPosition();
};

}  // namespace game
