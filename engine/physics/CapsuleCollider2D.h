#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

/// A rectangle with round ends filling `size`: along `direction` the ends are half discs as wide as
/// the other side. When `size` is not longer along `direction` than across, it is a disc as wide as
/// the across side. Made of a box and two discs; the world counts them as one collider.
class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size{0.5f, 1.0f};  ///< before the object's scale
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace engine
