#pragma once
// World-space collider geometry: a core (a point, a segment or closed polygon loops) grown by a
// radius. Every collider shape reduces to one of these, so one set of tests covers all pairs.

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine::shape2d {

struct Shape {
    // Closed loops when `area` is true (a point inside counts, even-odd over all loops), else one
    // open polyline: a single point (circle) or a segment (capsule).
    std::vector<std::vector<Vec2>> loops;
    bool area = false;
    float radius = 0;

    Rect bounds() const;
};

struct RayHit {
    float distance = 0;
    Vec2 point;
    Vec2 normal;
};

bool contains(const Shape& s, Vec2 p);
bool overlaps(const Shape& a, const Shape& b);
// First crossing of the boundary along a unit direction within maxDistance; a start inside is
// the caller's business (it is not reported here).
std::optional<RayHit> raycast(const Shape& s, Vec2 origin, Vec2 direction, float maxDistance);

}  // namespace engine::shape2d
