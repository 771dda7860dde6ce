#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

/// An outline of points (any winding, shifted by `offset`). A convex outline of up to eight points is
/// one shape; a concave or longer one is cut into triangles that act as one collider. Outlines that
/// cross themselves, have no area or more than 64 points are refused with a log line.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;  ///< before the object's scale

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace engine
