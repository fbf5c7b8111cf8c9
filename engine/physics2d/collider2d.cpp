/*
 * Turns each collider's local settings into a world-space shape and caches it with its box and z.
 * The geometry queries go through worldShape(), which calls the subclass's makeShape() only after
 * shapeChanged() or when the stored transform chain no longer matches the hierarchy. Boxes and
 * polygons become areas bounded by loops; circles and capsules become a point or a segment with a
 * radius. Enabling and disabling add the collider to the run's PhysicsWorld and take it out again.
 */
#include "engine/physics2d/collider2d.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/transform.h"
#include "engine/physics2d/physics_world.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

Vec2 point2(const Affine& m, Vec2 p) { return m.point(Vec3{p.x, p.y, 0}); }
// Measures an axis as seen in the xy plane: a unit x axis turned 60 degrees about y counts as 0.5.
float axisScale(Vec3 column) { return Vec2{column.x, column.y}.length(); }

}  // namespace

int Collider2D::layer() const { return gameObject()->layer(); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return getComponentInParent<Rigidbody2D>(); }

bool Collider2D::overlapPoint(Vec2 point) const {
    const shape2d::Shape& s = worldShape();
    const Rect& box = cacheBox_;
    // The box test is widened so that this quick rejection does not drop points that contains()
    // may still accept at the edge.
    constexpr float kSlack = 1e-4f;
    if (point.x < box.xMin() - kSlack || point.x > box.xMax() + kSlack || point.y < box.yMin() - kSlack ||
        point.y > box.yMax() + kSlack)
        return false;
    return shape2d::contains(s, point);
}

Bounds Collider2D::bounds() const {
    Rect r = worldBox();
    Bounds b;
    b.setMinMax({r.xMin(), r.yMin(), cacheZ_}, {r.xMax(), r.yMax(), cacheZ_});
    return b;
}

// Compares the chain from this object up to the root with the stored one. The index test catches a
// chain that grew, the final count one that shrank, and the transform pointer in each level a
// change of parent with equal values.
bool Collider2D::cacheCurrent() const {
    std::size_t i = 0;
    for (const Transform* t = transform(); t; t = t->parent(), ++i) {
        Level level{t, t->localPosition(), t->localEulerAngles(), t->localScale()};
        if (i >= cacheKey_.size() || !(cacheKey_[i] == level)) return false;
    }
    return i == cacheKey_.size();
}

const shape2d::Shape& Collider2D::worldShape() const {
    if (cacheValid_ && cacheCurrent()) return cache_;
    cacheKey_.clear();
    for (const Transform* t = transform(); t; t = t->parent())
        cacheKey_.push_back({t, t->localPosition(), t->localEulerAngles(), t->localScale()});
    Affine toWorld = transform()->localToWorld();
    cache_ = makeShape(toWorld);
    cacheBox_ = cache_.bounds();
    cacheZ_ = toWorld.t.z;
    cacheValid_ = true;
    return cache_;
}

const Rect& Collider2D::worldBox() const {
    worldShape();
    return cacheBox_;
}

float Collider2D::worldZ() const {
    worldShape();
    return cacheZ_;
}

void Collider2D::onEnable() { PhysicsWorld::current().add(this); }

void Collider2D::onDisable() {
    PhysicsWorld& world = PhysicsWorld::current();
    // Removal comes first, so queries made by the exit handlers that leave() calls no longer find
    // this collider.
    world.remove(this);
    world.leave(this);
}

shape2d::Shape BoxCollider2D::makeShape(const Affine& m) const {
    // Size (2, 1) with offset (1, 0) gives local corners from (0, -0.5) to (2, 0.5). Each corner
    // is mapped on its own, so the box follows rotation and skew.
    Vec2 h = size_ * 0.5f, o = offset();
    shape2d::Shape s;
    s.area = true;
    s.loops.push_back({point2(m, o + Vec2{-h.x, -h.y}), point2(m, o + Vec2{h.x, -h.y}), point2(m, o + Vec2{h.x, h.y}),
                       point2(m, o + Vec2{-h.x, h.y})});
    return s;
}

shape2d::Shape CircleCollider2D::makeShape(const Affine& m) const {
    shape2d::Shape s;
    s.loops.push_back({point2(m, offset())});
    // A circle stays a circle under uneven scale, with the larger axis deciding: radius 0.5 at
    // scale (2, 3) becomes 1.5.
    s.radius = std::fabs(radius_) * std::max(axisScale(m.c0), axisScale(m.c1));
    return s;
}

// Starts with one empty path because points() and setPoints() use the front element without a
// check.
PolygonCollider2D::PolygonCollider2D() : paths_(1) {}

void PolygonCollider2D::awake() {
    for (const auto& path : paths_)
        if (!path.empty()) return;
    const SpriteRenderer* sprite = getComponent<SpriteRenderer>();
    if (!sprite || !sprite->sprite()) return;
    Bounds b = sprite->localBounds();
    // makeShape() adds the offset back, so it is subtracted here to leave the outline on the
    // sprite.
    Vec2 lo = Vec2{b.min().x, b.min().y} - offset(), hi = Vec2{b.max().x, b.max().y} - offset();
    setPoints({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
}

void PolygonCollider2D::setPathCount(int count) {
    paths_.resize(static_cast<std::size_t>(std::max(count, 1)));
    shapeChanged();
}

std::span<const Vec2> PolygonCollider2D::getPath(int index) const {
    if (index < 0 || index >= pathCount()) throw std::out_of_range("polygon path index out of range");
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::setPath(int index, std::vector<Vec2> points) {
    if (index < 0 || index >= pathCount()) throw std::out_of_range("polygon path index out of range");
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    shapeChanged();
}

shape2d::Shape PolygonCollider2D::makeShape(const Affine& m) const {
    shape2d::Shape s;
    s.area = true;
    Vec2 o = offset();
    for (const auto& path : paths_) {
        // Fewer than three points enclose no area. The path stays stored and keeps its index, but
        // adds no loop.
        if (path.size() < 3) continue;
        std::vector<Vec2> loop;
        loop.reserve(path.size());
        for (Vec2 p : path) loop.push_back(point2(m, p + o));
        s.loops.push_back(std::move(loop));
    }
    return s;
}

shape2d::Shape CapsuleCollider2D::makeShape(const Affine& m) const {
    // Scale the size along the object's axes, then round the ends of the long side.
    Vec2 scaled{std::fabs(size_.x) * axisScale(m.c0), std::fabs(size_.y) * axisScale(m.c1)};
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float radius = (vertical ? scaled.x : scaled.y) * 0.5f;
    // A vertical size of (1, 3) gives radius 0.5 and half 1, so the round ends reach 1.5 from the
    // centre. A size of (2, 1) would give -0.5; the clamp turns it into a circle of radius 1.
    float half = std::max(0.0f, (vertical ? scaled.y : scaled.x) * 0.5f - radius);
    Vec3 axis3 = vertical ? m.c1 : m.c0;
    Vec2 axis = Vec2{axis3.x, axis3.y}.normalized();
    Vec2 centre = point2(m, offset());
    shape2d::Shape s;
    s.radius = radius;
    if (half > 0) s.loops.push_back({centre - axis * half, centre + axis * half});
    else s.loops.push_back({centre});
    return s;
}

}  // namespace engine
