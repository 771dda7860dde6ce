/*
 * Makes one disc whose offset scales per axis but whose radius takes the larger absolute scale:
 * radius 0.5 at scale (-3, 2) becomes 1.5.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::BuildShapes(ShapeBuilder& builder) const {
    const Vec2 scale = builder.Scale();
    const Vec2 center{offset.x * scale.x, offset.y * scale.y};
    if (!builder.AddCircle(center, radius * std::max(std::abs(scale.x), std::abs(scale.y))))
        LogRefusal("CircleCollider2D", "radius times scale is too small or not finite");
}

}  // namespace engine
