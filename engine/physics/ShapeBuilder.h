#pragma once

#include "engine/core/Vec2.h"

#include <cstdint>
#include <span>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

/// Makes one collider's fixtures on its body, which may sit on a parent object. Shapes come in the
/// collider's scaled space (its object's origin and rotation, lengths times its world scale). The
/// `Add` functions refuse degenerate shapes and return false; the caller logs.
class ShapeBuilder {
public:
    /// Where the collider's object sits in the body's frame.
    struct Placement {
        Vec2 translation;
        float radians = 0.0f;
    };

    /// How the fixtures meet others: a sensor or not, and the collision layers.
    struct Contacts {
        bool isTrigger = false;
        std::uint16_t categoryBits = 0x0001;
        std::uint16_t maskBits = 0xFFFF;
    };

    ShapeBuilder(b2Body& body, Placement placement, Vec2 scale, std::uint64_t colliderId, Contacts contacts,
                 std::vector<b2Fixture*>& fixtures);

    /// The signed world scale of the collider's object when the fixtures are made.
    Vec2 Scale() const { return m_scale; }

    /// A convex polygon of 3 to 8 points (any winding).
    bool AddConvex(std::span<const Vec2> points);
    bool AddBox(Vec2 center, Vec2 size);
    bool AddCircle(Vec2 center, float radius);

private:
    Vec2 ToBody(Vec2 point) const;
    void AddFixture(const b2Shape& shape);

    b2Body& m_body;
    Placement m_placement;
    Vec2 m_scale;
    std::uint64_t m_colliderId;
    Contacts m_contacts;
    std::vector<b2Fixture*>& m_fixtures;
};

}  // namespace engine
