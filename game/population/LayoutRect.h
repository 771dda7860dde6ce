#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace game {

/// The layout rectangle of a world object, in world units: a water section (whose height is the
/// section pitch) or a fish. `pivot` is the point of the rectangle, as fractions of its size from the
/// bottom left, that sits on the object's origin; sections pivot on their top edge, so their local
/// span runs from -height up to 0. Plain data: it has no hooks.
class LayoutRect : public engine::Component {
public:
    engine::Vec2 size{1.0f, 1.0f};
    engine::Vec2 pivot{0.5f, 0.5f};

    float Height() const { return size.y; }
    /// Edges in the object's own (unscaled) space.
    float LocalTop() const { return (1.0f - pivot.y) * size.y; }
    float LocalBottom() const { return -pivot.y * size.y; }
};

}  // namespace game
