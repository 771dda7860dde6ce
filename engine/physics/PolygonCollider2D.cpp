#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/PolygonSplitter.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

void PolygonCollider2D::BuildShapes(ShapeBuilder& builder) const {
    const Vec2 scale = builder.Scale();
    std::vector<Vec2> outline;
    outline.reserve(points.size());
    for (const Vec2 point : points)
        outline.push_back({(point.x + offset.x) * scale.x, (point.y + offset.y) * scale.y});
    std::vector<std::vector<Vec2>> pieces;
    const PolygonSplitter::Result result = PolygonSplitter::Split(outline, pieces);
    if (pieces.empty()) {
        LogRefusal("PolygonCollider2D", PolygonSplitter::Describe(result));
        return;
    }
    // Slivers of a cut outline may be too thin for Box2D; the rest still covers the shape.
    int made = 0;
    for (const std::vector<Vec2>& piece : pieces) made += builder.AddConvex(piece) ? 1 : 0;
    if (made == 0) LogRefusal("PolygonCollider2D", "the outline times scale is too small");
}

}  // namespace engine
