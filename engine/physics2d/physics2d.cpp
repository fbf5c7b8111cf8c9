/*
 * Answers point, ray and 3D ray queries in the same steps: fetch candidates from the PhysicsWorld,
 * filter them by layer, test the exact shape and put the hits in a fixed order. Candidates arrive
 * by reference to a buffer that the world reuses, so each query finishes with them before asking
 * again. Remaining ties are settled by instanceId(), which keeps results independent of the order
 * in which the tree returns colliders.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics2d/physics_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

namespace {

bool inMask(const Collider2D* c, int layerMask) {
    int layer = c->layer();
    // The range test comes first because shifting by a negative count or by 32 is undefined. A
    // layer outside 0..31 matches no mask, not even kAllLayers.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer & 1u) != 0;
}

float zOf(const Collider2D* c) { return c->worldZ(); }

float fractionOf(float distance, float maxDistance) {
    // A hit at 5 on a ray of 20 gives 0.25. An infinite or zero length has no useful ratio and
    // gives 0.
    return std::isfinite(maxDistance) && maxDistance > 0 ? distance / maxDistance : 0.0f;
}

// Point hits: lowest z first, then creation order.
void sortByZ(std::vector<Collider2D*>& list) {
    // worldZ() walks the transform chain on each call, so every z is read once before sorting
    // rather than in each comparison.
    std::vector<std::pair<float, Collider2D*>> keyed;
    keyed.reserve(list.size());
    for (Collider2D* c : list) keyed.emplace_back(zOf(c), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->instanceId() < b.second->instanceId();
    });
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

// A point query's reach: the colliders' own edge tolerance.
constexpr float kPointSlack = 1e-4f;

// The box reaches as far as the slack in Collider2D::overlapPoint(); a smaller one could lose a
// collider touched just outside its edge before its own test runs.
Rect pointBox(Vec2 p) { return Rect::minMax(p.x - kPointSlack, p.y - kPointSlack, p.x + kPointSlack, p.y + kPointSlack); }

std::vector<RaycastHit2D> castAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    // Written as a negation so that a NaN distance is turned away along with negative ones.
    if (!(distance >= 0)) return hits;
    Vec2 dir = direction.normalized();
    bool point = dir.sqrLength() == 0;
    PhysicsWorld& world = PhysicsWorld::current();
    // The tree needs a finite segment, so an unlimited ray ends at reach(), beyond the finite
    // collider boxes. The exact test below still gets the caller's distance.
    const auto& found = point ? world.candidates(pointBox(origin))
                              : world.candidates(origin, origin + dir * std::min(distance, world.reach(origin)));
    for (Collider2D* c : found) {
        if (!inMask(c, layerMask)) continue;
        if (c->overlapPoint(origin)) {
            // For a point query dir is zero, and so is this normal.
            hits.push_back({c, origin, -dir, 0, 0});
            continue;
        }
        if (point) continue;
        if (auto h = shape2d::raycast(c->worldShape(), origin, dir, distance))
            hits.push_back({c, h->point, h->normal, h->distance, fractionOf(h->distance, distance)});
    }
    // Several colliders around the origin all hit at distance 0, which is where z and then
    // creation order decide.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        float za = zOf(a.collider), zb = zOf(b.collider);
        if (za != zb) return za < zb;
        return a.collider->instanceId() < b.collider->instanceId();
    });
    return hits;
}

}  // namespace

Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, int layerMask) {
    std::vector<Collider2D*> out;
    const auto& found = PhysicsWorld::current().candidates(pointBox(point));
    for (Collider2D* c : found)
        if (inMask(c, layerMask) && c->overlapPoint(point)) out.push_back(c);
    sortByZ(out);
    return out;
}

// Keeps a running best under the same ordering as sortByZ(), so the result equals the first entry
// of overlapPointAll() without building a list.
Collider2D* Physics2D::overlapPoint(Vec2 point, int layerMask) {
    Collider2D* best = nullptr;
    const auto& found = PhysicsWorld::current().candidates(pointBox(point));
    for (Collider2D* c : found) {
        if (!inMask(c, layerMask) || !c->overlapPoint(point)) continue;
        if (best) {
            float zc = zOf(c), zb = zOf(best);
            if (zc > zb || (zc == zb && c->instanceId() > best->instanceId())) continue;
        }
        best = c;
    }
    return best;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    // Candidates come in no order of distance, so the whole cast is gathered and sorted before the
    // nearest hit is known.
    auto hits = castAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return castAll(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::getRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    if (!(distance >= 0)) return hits;
    Vec3 dir = ray.direction.normalized();
    // Each collider is met where the ray crosses its plane, so the meetings lie on the stretch of
    // the ray between the lowest and the highest collider z.
    PhysicsWorld& world = PhysicsWorld::current();
    Vec2 origin{ray.origin.x, ray.origin.y};
    const std::vector<Collider2D*>* found = nullptr;
    // A direction this flat would make the divisions by dir.z below blow up. Its only possible
    // meeting is at the start, so a box around that point is enough.
    if (std::fabs(dir.z) < 1e-7f) {
        found = &world.candidates(pointBox(origin));
    } else {
        Vec2 zr = world.zRange();
        // From z = -10 looking along +z at colliders between z 0 and 5, the stretch is t = 10 to
        // 15; a distance of 12 cuts it to 10 to 12. The swap handles rays looking towards lower z.
        float t0 = (zr.x - ray.origin.z) / dir.z, t1 = (zr.y - ray.origin.z) / dir.z;
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::max(t0, 0.0f);
        t1 = std::min(t1, distance);
        // An empty stretch means that the planes all lie behind the start or beyond the distance.
        if (t0 > t1) return hits;
        Vec2 xy{dir.x, dir.y};
        // For a ray straight along z both ends coincide, and gather() then uses a box query
        // instead of a segment.
        found = &world.candidates(origin + xy * t0, origin + xy * t1);
    }
    for (Collider2D* c : *found) {
        if (!inMask(c, layerMask)) continue;
        float z = zOf(c);
        float t;
        if (std::fabs(dir.z) < 1e-7f) {
            // A ray lying in the collider's plane meets it only where it starts.
            if (std::fabs(ray.origin.z - z) > 1e-5f) continue;
            t = 0;
        } else {
            t = (z - ray.origin.z) / dir.z;
        }
        // The stretch above covers the z range as a whole, so each collider's own t still has to
        // be checked.
        if (t < 0 || t > distance) continue;
        Vec3 p = ray.origin + dir * t;
        if (!c->overlapPoint({p.x, p.y})) continue;
        hits.push_back({c, {p.x, p.y}, {}, t, fractionOf(t, distance)});
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->instanceId() < b.collider->instanceId();
    });
    return hits;
}

RaycastHit2D Physics2D::getRayIntersection(const Ray& ray, float distance, int layerMask) {
    auto hits = getRayIntersectionAll(ray, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

// Gravity is kept in the run's PhysicsWorld, whose step() hands it to the bodies, so a change
// applies from the next body integrated.
Vec2 Physics2D::gravity() { return PhysicsWorld::current().gravity; }
void Physics2D::setGravity(Vec2 gravity) { PhysicsWorld::current().gravity = gravity; }

}  // namespace engine
