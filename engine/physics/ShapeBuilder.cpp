#include "engine/physics/ShapeBuilder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Box2D welds polygon points closer than half its linear slop and asserts on what is left when fewer
// than three remain or the area is below float epsilon; shapes are checked against wider margins.
constexpr float kMinPointDistance = b2_linearSlop;
constexpr float kMinArea = 1e-5f;
constexpr float kFriction = 0.4f;
// Far beyond any play field; keeps areas and centroids of absurd input finite.
constexpr float kMaxCoordinate = 1e5f;

bool Usable(float value) {
    return std::isfinite(value) && std::abs(value) <= kMaxCoordinate;
}
bool Usable(Vec2 v) {
    return Usable(v.x) && Usable(v.y);
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

ShapeBuilder::ShapeBuilder(b2Body& body, Placement placement, Vec2 scale, std::uint64_t colliderId,
                           Contacts contacts, std::vector<b2Fixture*>& fixtures)
    : m_body(body),
      m_placement(placement),
      m_scale(scale),
      m_colliderId(colliderId),
      m_contacts(contacts),
      m_fixtures(fixtures) {}

Vec2 ShapeBuilder::ToBody(Vec2 point) const {
    const float c = std::cos(m_placement.radians);
    const float s = std::sin(m_placement.radians);
    return Vec2{point.x * c - point.y * s, point.x * s + point.y * c} + m_placement.translation;
}

bool ShapeBuilder::AddConvex(std::span<const Vec2> points) {
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
    std::array<b2Vec2, b2_maxPolygonVertices> mapped;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!Usable(points[i])) return false;
        const Vec2 p = ToBody(points[i]);
        mapped[i].Set(p.x, p.y);
    }
    float largestTriangle = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            if (Vec2::Distance(points[i], points[j]) <= kMinPointDistance) return false;
            for (std::size_t k = j + 1; k < points.size(); ++k)
                largestTriangle = std::max(
                    largestTriangle, std::abs(Cross(points[j] - points[i], points[k] - points[i])) * 0.5f);
        }
    // The hull is at least as large as any triangle of its points.
    if (largestTriangle <= kMinArea) return false;

    b2PolygonShape shape;
    shape.Set(mapped.data(), static_cast<int32>(points.size()));
    AddFixture(shape);
    return true;
}

bool ShapeBuilder::AddBox(Vec2 center, Vec2 size) {
    const Vec2 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    const std::array<Vec2, 4> corners{center + Vec2{-half.x, -half.y}, center + Vec2{half.x, -half.y},
                                      center + Vec2{half.x, half.y}, center + Vec2{-half.x, half.y}};
    return AddConvex(corners);
}

bool ShapeBuilder::AddCircle(Vec2 center, float radius) {
    if (!Usable(center) || !Usable(radius) || radius <= kMinPointDistance) return false;
    b2CircleShape shape;
    const Vec2 p = ToBody(center);
    shape.m_p.Set(p.x, p.y);
    shape.m_radius = radius;
    AddFixture(shape);
    return true;
}

void ShapeBuilder::AddFixture(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;  // the body's mass is set apart from its shapes' area
    def.friction = kFriction;
    def.isSensor = m_contacts.isTrigger;
    def.filter.categoryBits = m_contacts.categoryBits;
    def.filter.maskBits = m_contacts.maskBits;
    def.userData.pointer = static_cast<uintptr_t>(m_colliderId);
    m_fixtures.push_back(m_body.CreateFixture(&def));
}

}  // namespace engine
