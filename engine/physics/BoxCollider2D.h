#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle centred on `offset`, turned with its object.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};  ///< before the object's scale

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace engine
