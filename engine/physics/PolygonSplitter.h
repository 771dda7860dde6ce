#pragma once

#include "engine/core/Vec2.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

/// Cuts the outline of a polygon collider into pieces that Box2D accepts: convex, at most eight
/// points. A convex outline that fits stays whole; anything else is cut into triangles by ear
/// clipping. Outlines that cross themselves or have no area are refused.
class PolygonSplitter {
public:
    enum class Result { Whole, Split, TooFewPoints, TooManyPoints, NoArea, CrossesItself };

    /// Outlines longer than this are refused rather than cut (the cut is quadratic in points).
    static constexpr std::size_t kMaxPoints = 64;

    /// Fills `pieces` (counter-clockwise) on `Whole` and `Split`; leaves it empty otherwise.
    static Result Split(std::span<const Vec2> outline, std::vector<std::vector<Vec2>>& pieces);

    static const char* Describe(Result result);
};

}  // namespace engine
