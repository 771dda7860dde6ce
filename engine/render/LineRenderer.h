#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"

#include <array>
#include <cstdint>

namespace engine {

class Transform;

/// A straight line of two points with a width in world units, such as a fishing line. The points are
/// world positions (or local to the object when `useWorldSpace` is off); with a target set, the line
/// instead runs from the object to the target and disappears once the target is destroyed.
class LineRenderer : public Component, public Drawable {
public:
    static constexpr int kPointCount = 2;

    float width = 0.02f;  ///< world units; never drawn thinner than one canvas pixel
    Color color = Color::White();
    bool useWorldSpace = true;
    int sortingLayer = 0;
    int sortingOrder = 0;

    /// `index` is 0 or 1; other indices are ignored (and read as the origin).
    void SetPosition(int index, Vec2 point);
    Vec2 GetPosition(int index) const;

    /// Null clears the target and returns to the two points.
    void SetTarget(const Transform* target);
    bool HasTarget() const { return m_targetId != 0; }

    /// The two ends in world units, as drawn; false when there is nothing to draw.
    bool WorldEnds(Vec2& from, Vec2& to) const;

    void Draw(DrawList& list, const Camera* camera) const override;

private:
    std::array<Vec2, kPointCount> m_points{};
    std::uint64_t m_targetId = 0;  // the target's object, looked up each frame so a destroyed one is noticed
};

}  // namespace engine
