/*
 * Composes a capsule from a box and two end discs, or from one disc when the size leaves no
 * straight part between them.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

#include <cmath>

namespace engine {

void CapsuleCollider2D::BuildShapes(ShapeBuilder& builder) const {
    const Vec2 scale = builder.Scale();
    const Vec2 center{offset.x * scale.x, offset.y * scale.y};
    // Mirrored objects have negative scales; the extents drop the sign here, while the centre
    // keeps it.
    const Vec2 scaled{std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float across = vertical ? scaled.x : scaled.y;
    const float along = vertical ? scaled.y : scaled.x;
    const float radius = across * 0.5f;
    // A vertical size of 0.5 by 1 at scale 1 gives radius 0.25 and end centres 0.25 from the
    // middle.
    const float toEndCentre = along * 0.5f - radius;
    bool made = false;
    // Negated so that NaN takes the single disc branch too.
    if (!(toEndCentre > 0.0f)) {
        made = builder.AddCircle(center, radius);
    } else {
        const Vec2 axis = vertical ? Vec2{0.0f, toEndCentre} : Vec2{toEndCentre, 0.0f};
        const Vec2 box = vertical ? Vec2{across, 2.0f * toEndCentre} : Vec2{2.0f * toEndCentre, across};
        // A box too short to make on its own still leaves two discs that cover the capsule.
        builder.AddBox(center, box);
        made = builder.AddCircle(center + axis, radius) && builder.AddCircle(center - axis, radius);
    }
    if (!made) LogRefusal("CapsuleCollider2D", "size times scale is too small or not finite");
}

}  // namespace engine
