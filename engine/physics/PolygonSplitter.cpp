/*
 * Turns an outline into convex pieces in stages: drop near-duplicate points, refuse outlines that
 * meet themselves or have no area, make the winding counter-clockwise, then keep the outline whole
 * or clip ears. The order matters, because the convexity test, the ear test and the promised
 * winding of the pieces rely on the earlier stages. The helpers share no state; they are built on
 * the sign of a cross product, positive for a left turn.
 */
#include "engine/physics/PolygonSplitter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// These limits apply to the outline as passed in, after the collider's scale. They are finer than
// those of `ShapeBuilder`, which may still refuse a piece made here.
constexpr float kSamePoint = 1e-6f;
constexpr float kMinArea = 1e-9f;
constexpr std::size_t kMaxConvexPoints = 8;  // Box2D's b2_maxPolygonVertices

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - b);
}

// Shoelace sum, positive when counter-clockwise: the unit square from (0,0) through (1,0) adds up
// to 2 and gives 1.
float SignedArea(const std::vector<Vec2>& points) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
        twice += Cross(points[i], points[(i + 1) % points.size()]);
    return twice * 0.5f;
}

// Compares bounding ranges only, so `p` must already be known to lie on the line through `a` and
// `b`.
bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

int Side(Vec2 a, Vec2 b, Vec2 p) {
    const float turn = Cross(b - a, p - a);
    return turn > 0.0f ? 1 : (turn < 0.0f ? -1 : 0);
}

// Touching counts: two edges of a simple outline meet only at their shared corner.
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const int s1 = Side(a, b, c), s2 = Side(a, b, d), s3 = Side(c, d, a), s4 = Side(c, d, b);
    if (s1 != s2 && s3 != s4) return true;
    // Collinear segments have four zero sides and fail the test above; they meet only if an end of
    // one lies within the other.
    return (s1 == 0 && OnSegment(c, a, b)) || (s2 == 0 && OnSegment(d, a, b)) ||
           (s3 == 0 && OnSegment(a, c, d)) || (s4 == 0 && OnSegment(b, c, d));
}

bool CrossesItself(const std::vector<Vec2>& points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner and would count as meeting. With 4 points, edges 0
            // and 3 share point 0.
            const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            if (adjacent) continue;
            if (SegmentsMeet(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return true;
        }
    return false;
}

// Needs a counter-clockwise triangle; a point on its border counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Needs a simple, counter-clockwise outline. `ring` holds the indices of the corners left; n
// corners give n - 2 triangles, less one for each straight corner dropped.
bool ClipEars(const std::vector<Vec2>& points, std::vector<std::vector<Vec2>>& pieces) {
    std::vector<std::size_t> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    while (ring.size() > 3) {
        bool clipped = false;
        const std::size_t m = ring.size();
        for (std::size_t k = 0; k < m && !clipped; ++k) {
            const Vec2 a = points[ring[(k + m - 1) % m]];
            const Vec2 b = points[ring[k]];
            const Vec2 c = points[ring[(k + 1) % m]];
            const float turn = Turn(a, b, c);
            if (turn == 0.0f) {  // a corner on a straight edge adds nothing
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
                clipped = true;
                break;
            }
            if (turn < 0.0f) continue;
            bool blocked = false;
            // In the L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2), corner (0,0) is blocked because
            // (1,1) lies on the cut from (2,0) to (0,2); corner (2,0) is clipped first.
            for (std::size_t j = 0; j < m && !blocked; ++j) {
                if (j == k || j == (k + 1) % m || j == (k + m - 1) % m) continue;
                blocked = InTriangle(points[ring[j]], a, b, c);
            }
            if (blocked) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        // Each round removes one corner or gives up here, so the loop ends.
        if (!clipped) return false;
    }
    pieces.push_back({points[ring[0]], points[ring[1]], points[ring[2]]});
    return true;
}

}  // namespace

PolygonSplitter::Result PolygonSplitter::Split(std::span<const Vec2> outline,
                                               std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    if (outline.size() > kMaxPoints) return Result::TooManyPoints;
    std::vector<Vec2> points;
    points.reserve(outline.size());
    for (const Vec2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Result::NoArea;
        // Compared with the last point kept, so a run of tiny steps cannot pass as distinct
        // points.
        if (points.empty() || Vec2::Distance(points.back(), p) > kSamePoint) points.push_back(p);
    }
    // An outline closed by repeating its first point would otherwise have an edge of no length.
    while (points.size() > 1 && Vec2::Distance(points.front(), points.back()) <= kSamePoint)
        points.pop_back();
    if (points.size() < 3) return Result::TooFewPoints;

    // Must precede the convexity test: a five-pointed star drawn in one stroke turns the same way
    // at each corner and would pass as convex.
    if (CrossesItself(points)) return Result::CrossesItself;
    const float area = SignedArea(points);
    // Written as a negation so that a NaN from overflowing coordinates is refused too.
    if (!(std::abs(area) > kMinArea)) return Result::NoArea;
    if (area < 0.0f) std::reverse(points.begin(), points.end());

    bool convex = true;
    for (std::size_t i = 0; i < points.size() && convex; ++i)
        convex = Turn(points[i], points[(i + 1) % points.size()], points[(i + 2) % points.size()]) >= 0.0f;
    if (convex && points.size() <= kMaxConvexPoints) {
        pieces.push_back(std::move(points));
        return Result::Whole;
    }
    // Triangles cut before the failure are discarded, as callers take an empty `pieces` for
    // refusal.
    if (!ClipEars(points, pieces)) {
        pieces.clear();
        return Result::CrossesItself;
    }
    return Result::Split;
}

const char* PolygonSplitter::Describe(Result result) {
    switch (result) {
        case Result::Whole:
            return "convex";
        case Result::Split:
            return "split into triangles";
        case Result::TooFewPoints:
            return "fewer than 3 distinct points";
        case Result::TooManyPoints:
            return "more than 64 points";
        case Result::NoArea:
            return "no area (points on a line, or not finite)";
        case Result::CrossesItself:
            return "the outline crosses itself";
    }
    return "unknown";
}

}  // namespace engine
