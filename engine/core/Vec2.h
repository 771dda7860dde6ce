/*
 * Two-float arithmetic in which the compound assignments, Distance and Lerp are built from the
 * binary operators, so a change to + or - carries through to them.
 */
#pragma once

#include <cmath>

namespace engine {

/// A 2D vector of world units or canvas pixels; plain value type.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    // Exact comparison with no tolerance, so two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::hypot(x, y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // The factor is not clamped: from (0, 0) to (10, 20), 0.5 gives (5, 10) and 1.5 gives (15,
    // 30), beyond b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

}  // namespace engine
