#pragma once
// 2D physics queries over the enabled colliders of the run: points, rays and 3D rays meeting the
// colliders' planes. Results come in a fixed order, so the same scene always answers the same.

#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics2d/collider2d.h"

namespace engine {

class Rigidbody2D;
class Transform;

// One collider met by a query; empty (false) when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    // Surface normal at the hit, facing the ray; against the ray for a start inside, zero for a
    // query without direction and for 3D rays.
    Vec2 normal;
    float distance = 0;
    // Distance over the query's length; 0 for unlimited queries.
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
};

class Physics2D {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Colliders containing the point, by z (lowest first), then creation order.
    static Collider2D* overlapPoint(Vec2 point, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask = kDefaultRaycastLayers);

    // A collider containing the origin is hit at distance 0; a zero direction makes this a point
    // query. Hits come by distance, then z, then creation order.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers);

    // A 3D ray meets each collider where it crosses the plane z = the collider object's z; hits
    // come by distance along the ray, then creation order.
    static RaycastHit2D getRayIntersection(const Ray& ray, float distance = kInfinity,
                                           int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> getRayIntersectionAll(const Ray& ray, float distance = kInfinity,
                                                           int layerMask = kDefaultRaycastLayers);

    // Acceleration of dynamic bodies, times their gravity scale.
    static Vec2 gravity();
    static void setGravity(Vec2 gravity);
};

}  // namespace engine
