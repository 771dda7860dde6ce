#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A disc centred on `offset`; its radius follows the larger of the object's two scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  ///< before the object's scale

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace engine
