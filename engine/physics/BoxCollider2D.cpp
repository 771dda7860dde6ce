/*
 * Turns the collider's size and offset, each multiplied per axis by the builder's scale, into one
 * box for the builder.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const {
    const Vec2 scale = builder.Scale();
    const Vec2 center{offset.x * scale.x, offset.y * scale.y};
    if (!builder.AddBox(center, {size.x * scale.x, size.y * scale.y}))
        LogRefusal("BoxCollider2D", "size times scale is too small or not finite");
}

}  // namespace engine
