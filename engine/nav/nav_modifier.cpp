/*
 * Turns an object into closed 2D outlines for the navigation build, taken from its enabled
 * colliders, else its tile map, else its sprite. The chosen source yields groups of loops;
 * unusable loops are dropped one by one, and each group that keeps a loop becomes one shape with
 * the object's area flag. Enabled colliders settle the choice even when they yield no loops, and
 * so does a tile map without filled cells.
 */
#include "engine/nav/nav_modifier.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tilemap/tilemap.h"

namespace engine {
namespace {

constexpr int kCircleSides = 16;

// A circle of the given radius as a polygon around it (the circle stays inside).
void addArc(std::vector<Vec2>& out, Vec2 centre, float radius, float fromRadians, int sides, float sweep) {
    // Dividing by the cosine of half a step puts the edge midpoints, not the corners, on the true
    // radius: radius 1 gives corners at about 1.02. This holds only while sweep / sides is a
    // sixteenth of a turn, as in each call here.
    float r = radius / std::cos(kPi / kCircleSides);
    for (int i = 0; i <= sides; ++i) {
        float a = fromRadians + sweep * static_cast<float>(i) / static_cast<float>(sides);
        out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
}

// A collider's world shape as polygon loops.
std::vector<std::vector<Vec2>> loopsOf(const shape2d::Shape& s) {
    if (s.area) return s.loops;
    std::vector<std::vector<Vec2>> out;
    // The negated test also rejects a NaN radius.
    if (s.loops.empty() || s.loops.front().empty() || !(s.radius > 0)) return out;
    const auto& core = s.loops.front();
    std::vector<Vec2> loop;
    if (core.size() == 1 || core.front() == core.back()) {
        // Fifteen steps give sixteen corners, and the edge from the last back to the first is the
        // sixteenth side; a full sweep would repeat the first corner.
        addArc(loop, core.front(), s.radius, 0, kCircleSides - 1, 2 * kPi * (kCircleSides - 1) / kCircleSides);
    } else {
        // A capsule: half a circle round each end of its segment.
        Vec2 a = core.front(), b = core.back(), d = (b - a).normalized();
        float angle = std::atan2(d.y, d.x);
        // Going round b from its right side to its left and then round a keeps the outline
        // counter-clockwise; the straight sides are the joins between the arcs.
        addArc(loop, b, s.radius, angle - kPi / 2, kCircleSides / 2, kPi);
        addArc(loop, a, s.radius, angle + kPi / 2, kCircleSides / 2, kPi);
    }
    out.push_back(std::move(loop));
    return out;
}

bool usable(const std::vector<Vec2>& loop) {
    if (loop.size() < 3) return false;
    double twiceArea = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) return false;
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sum is twice the signed area, so the absolute value lets either winding pass.
    return std::fabs(twiceArea) > 1e-10;
}

Vec2 flat(Vec3 v) { return {v.x, v.y}; }

}  // namespace

std::vector<nav::Shape> NavModifier::shapes() const {
    // Each group fills even-odd on its own (a collider's holes); groups add up.
    std::vector<std::vector<std::vector<Vec2>>> groups;
    bool fromColliders = false;
    for (Collider2D* c : gameObject()->getComponents<Collider2D>()) {
        if (!c->enabled()) continue;
        fromColliders = true;
        groups.push_back(loopsOf(c->worldShape()));
    }
    const Tilemap* map = fromColliders ? nullptr : getComponent<Tilemap>();
    if (map) {
        groups.emplace_back();
        auto& loops = groups.back();
        // One rectangle per run of filled cells along x, to keep the build's input small.
        const auto& cells = map->cells();
        // Merging relies on cells being visited with x rising along a row: cells 2, 3 and 4 of row
        // 5 give one rectangle from x 2 to 5 and y 5 to 6, in cell units.
        for (auto it = cells.begin(); it != cells.end();) {
            Vec3Int first = it->first, last = first;
            for (++it; it != cells.end() && it->first.z == first.z && it->first.y == first.y && it->first.x == last.x + 1; ++it)
                last = it->first;
            Vec3Int end{last.x + 1, first.y, first.z};
            loops.push_back({flat(map->cellToWorld(first)), flat(map->cellToWorld(end)),
                             flat(map->cellToWorld({end.x, end.y + 1, end.z})),
                             flat(map->cellToWorld({first.x, first.y + 1, first.z}))});
        }
    } else if (!fromColliders) {
        if (const SpriteRenderer* sprite = getComponent<SpriteRenderer>(); sprite && sprite->sprite()) {
            Bounds b = sprite->localBounds();
            Affine m = transform()->localToWorld();
            Vec3 lo = b.min(), hi = b.max();
            groups.emplace_back();
            groups.back().push_back({flat(m.point({lo.x, lo.y, 0})), flat(m.point({hi.x, lo.y, 0})), flat(m.point({hi.x, hi.y, 0})),
                             flat(m.point({lo.x, hi.y, 0}))});
        }
    }
    std::vector<nav::Shape> out;
    for (auto& loops : groups) {
        nav::Shape shape;
        shape.walkable = area_ != 1;
        for (auto& loop : loops) {
            if (usable(loop)) shape.loops.push_back(std::move(loop));
            else
                Log::warning(fmt::format("Navigation: a shape of '{}' has under three points, no area or a non-finite "
                                         "point; it is left out",
                                         name()));
        }
        if (!shape.loops.empty()) out.push_back(std::move(shape));
    }
    return out;
}

}  // namespace engine
