/*
 * Answers point, overlap and ray queries on a core of loops grown by a radius. Point and overlap
 * tests look for filled area first, then compare the distance between cores with the radii. Ray
 * tests intersect the boundary instead, as plain edges or, for a rounded core, as end circles plus
 * offset edges, and keep the nearest hit. A lone point is walked as a zero-length edge, so circles
 * need no path of their own.
 */
#include "engine/physics2d/shape2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shape2d {

namespace {

constexpr float kEps = 1e-5f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float pointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.sqrLength();
    float t = len2 > 0 ? std::clamp(Vec2::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length();
}

// Strict signs mean that segments merely touching or lying along one line do not count here;
// segmentDistance finds those through its endpoint distances, which come out as zero.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

float segmentDistance(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    if (segmentsCross(a, b, c, d)) return 0;
    return std::min({pointSegmentDistance(a, c, d), pointSegmentDistance(b, c, d), pointSegmentDistance(c, a, b),
                     pointSegmentDistance(d, a, b)});
}

// Calls fn(a, b) for every edge of the core; a single point is one degenerate edge.
template <class Fn>
void forEachEdge(const Shape& s, Fn&& fn) {
    for (const auto& loop : s.loops) {
        if (loop.empty()) continue;
        if (loop.size() == 1) { fn(loop[0], loop[0]); continue; }
        std::size_t n = loop.size();
        // A polygon closes back to its first point, an open line does not: three points give three
        // edges with area set, two without.
        std::size_t edges = s.area ? n : n - 1;
        for (std::size_t i = 0; i < edges; ++i) fn(loop[i], loop[(i + 1) % n]);
    }
}

// Even-odd rule over every loop, with points on an edge counted inside.
bool insideArea(const Shape& s, Vec2 p) {
    bool inside = false;
    for (const auto& loop : s.loops) {
        std::size_t n = loop.size();
        if (n < 3) continue;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            Vec2 a = loop[i], b = loop[j];
            if (pointSegmentDistance(p, a, b) <= kEps) return true;
            // The uneven comparison counts a vertex level with p for only one of two edges passing
            // through it, and it skips level edges, so the division never meets a zero height.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    }
    return inside;
}

float coreDistance(const Shape& s, Vec2 p) {
    if (s.area && insideArea(s, p)) return 0;
    float best = std::numeric_limits<float>::infinity();
    forEachEdge(s, [&](Vec2 a, Vec2 b) { best = std::min(best, pointSegmentDistance(p, a, b)); });
    return best;
}

// Smallest t >= 0 with |origin + dir * t - centre| = r, where the ray starts outside.
std::optional<float> rayCircle(Vec2 origin, Vec2 dir, Vec2 centre, float r) {
    // Solves the quadratic for a unit direction. From (-5, 0) along (1, 0) towards a circle of
    // radius 1 at the origin, b is -5, c is 24 and disc is 1, so t is 4.
    Vec2 m = origin - centre;
    float b = Vec2::dot(m, dir);
    float c = m.sqrLength() - r * r;
    if (c > 0 && b > 0) return std::nullopt;
    float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    return std::max(t, 0.0f);
}

std::optional<float> raySegment(Vec2 origin, Vec2 dir, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float denom = cross(dir, e);
    if (std::fabs(denom) < 1e-12f) return std::nullopt;
    Vec2 ao = a - origin;
    float t = cross(ao, e) / denom;
    float u = cross(ao, dir) / denom;
    // The slack on u keeps a ray aimed at a shared corner from slipping between two edges through
    // rounding.
    if (t < 0 || u < -kEps || u > 1 + kEps) return std::nullopt;
    return t;
}

Vec2 perpendicular(Vec2 v) { return {-v.y, v.x}; }

}  // namespace

Rect Shape::bounds() const {
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const auto& loop : loops)
        for (Vec2 p : loop) {
            x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
        }
    // Without any points the limits stay inverted, and the radius must not be applied to
    // infinities.
    if (x0 > x1) return {};
    return Rect::minMax(x0 - radius, y0 - radius, x1 + radius, y1 + radius);
}

bool contains(const Shape& s, Vec2 p) { return coreDistance(s, p) <= s.radius + kEps; }

bool overlaps(const Shape& a, const Shape& b) {
    // If no edges come within reach, a loop lies wholly inside or wholly outside the other's area,
    // so testing its first point is enough.
    float reach = a.radius + b.radius + kEps;
    // One core inside the other's area.
    if (a.area)
        for (const auto& loop : b.loops)
            if (!loop.empty() && insideArea(a, loop[0])) return true;
    if (b.area)
        for (const auto& loop : a.loops)
            if (!loop.empty() && insideArea(b, loop[0])) return true;
    bool near = false;
    forEachEdge(a, [&](Vec2 p, Vec2 q) {
        if (near) return;
        forEachEdge(b, [&](Vec2 r, Vec2 s) {
            if (!near && segmentDistance(p, q, r, s) <= reach) near = true;
        });
    });
    return near;
}

std::optional<RayHit> raycast(const Shape& s, Vec2 origin, Vec2 direction, float maxDistance) {
    std::optional<RayHit> best;
    auto offer = [&](float t, Vec2 normal) {
        if (t > maxDistance || (best && t >= best->distance)) return;
        Vec2 n = normal.normalized();
        // An edge's perpendicular depends on the order of its points, so it is turned to face
        // against the ray.
        if (Vec2::dot(n, direction) > 0) n = -n;
        best = RayHit{t, origin + direction * t, n};
    };
    if (s.radius <= 0) {
        forEachEdge(s, [&](Vec2 a, Vec2 b) {
            if (auto t = raySegment(origin, direction, a, b)) offer(*t, perpendicular(b - a));
        });
        return best;
    }
    // A rounded core (circle, capsule): circles at the ends and each edge pushed out by the radius both ways.
    forEachEdge(s, [&](Vec2 a, Vec2 b) {
        for (Vec2 c : {a, b})
            if (auto t = rayCircle(origin, direction, c, s.radius)) {
                Vec2 hit = origin + direction * *t;
                offer(*t, hit - c);
            }
        Vec2 e = b - a;
        // A lone point has had its circle tested above and has no side direction to offset.
        if (e.sqrLength() <= 0) return;
        Vec2 n = perpendicular(e).normalized() * s.radius;
        for (Vec2 side : {n, -n})
            if (auto t = raySegment(origin, direction, a + side, b + side)) offer(*t, side);
    });
    return best;
}

}  // namespace engine::shape2d
