#pragma once

#include "engine/core/Vec2.h"

#include <cmath>
#include <numbers>

namespace engine {

/// A 2D affine map p -> (a*p.x + b*p.y + x, c*p.x + d*p.y + y): a bone's or an attachment's frame.
/// Plain value type; angles in degrees counter-clockwise, y up.
struct Affine {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float x = 0.0f;
    float y = 0.0f;

    /// Translate, then rotate, then scale (the order of a bone's local values).
    static Affine FromTrs(Vec2 translation, float degrees, Vec2 scale) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return {cosine * scale.x, -sine * scale.y, sine * scale.x,
                cosine * scale.y, translation.x,   translation.y};
    }

    Affine operator*(const Affine& inner) const {
        return {a * inner.a + b * inner.c, a * inner.b + b * inner.d,     c * inner.a + d * inner.c,
                c * inner.b + d * inner.d, a * inner.x + b * inner.y + x, c * inner.x + d * inner.y + y};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
    /// The images of the unit axes.
    Vec2 AxisX() const { return {a, c}; }
    Vec2 AxisY() const { return {b, d}; }
    Vec2 Origin() const { return {x, y}; }
    float Determinant() const { return a * d - b * c; }
};

}  // namespace engine
