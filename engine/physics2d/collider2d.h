#pragma once
// 2D colliders: shapes that follow their object's transform, for queries and triggers.

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics2d/shape2d.h"

namespace engine {

class Rigidbody2D;

// Base of every 2D collider; registered with the run's physics while enabled on an active object.
class Collider2D : public Component {
public:
    // Shift of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; shapeChanged(); }
    // Triggers report overlaps through TriggerHandler2D; queries hit triggers and solids alike.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger) { isTrigger_ = trigger; }
    int layer() const;
    // The body on this object or its nearest ancestor, if any.
    Rigidbody2D* attachedRigidbody() const;

    // Whether the world point lies in the shape (its edge included).
    bool overlapPoint(Vec2 point) const;
    // The world box around the shape, at the object's z, with zero depth.
    Bounds bounds() const;
    // The shape in world space, as queries see it now; remade only when the shape or a transform
    // up the hierarchy has changed.
    const shape2d::Shape& worldShape() const;
    // The world box around the shape, without depth.
    const Rect& worldBox() const;
    // The object's world z, where 3D rays meet the collider.
    float worldZ() const;

    void onEnable() override;
    void onDisable() override;

protected:
    // The shape for the given local-to-world transform.
    virtual shape2d::Shape makeShape(const Affine& toWorld) const = 0;
    // Subclasses call this when a value that shapes the collider changes.
    void shapeChanged() {
        cacheValid_ = false;
        SceneChanges::note();
    }

private:
    friend class PhysicsWorld;
    static constexpr int kNoProxy = -1;
    static constexpr int kUnplaced = -2;  // registered, but its box is not finite
    struct Level {
        const Transform* transform;
        Vec3 position, euler, scale;
        bool operator==(const Level&) const = default;
    };
    bool cacheCurrent() const;

    Vec2 offset_{};
    bool isTrigger_ = false;
    mutable bool cacheValid_ = false;
    mutable std::vector<Level> cacheKey_;
    mutable shape2d::Shape cache_;
    mutable Rect cacheBox_;
    mutable float cacheZ_ = 0;
    int proxy_ = kNoProxy;  // its place in the physics world's tree
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; shapeChanged(); }

protected:
    shape2d::Shape makeShape(const Affine& toWorld) const override;

private:
    Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; shapeChanged(); }

protected:
    shape2d::Shape makeShape(const Affine& toWorld) const override;

private:
    float radius_ = 0.5f;
};

// One or more outlines; a point is inside when it is inside an odd number of them (so an outline
// inside another makes a hole).
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    // Added without points to an object with a sprite, it takes the sprite's quad as its outline.
    void awake() override;
    // The first path.
    std::span<const Vec2> points() const { return paths_.front(); }
    void setPoints(std::vector<Vec2> points) { paths_.front() = std::move(points); shapeChanged(); }
    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Grows or shrinks the list of paths; there is always at least one.
    void setPathCount(int count);
    std::span<const Vec2> getPath(int index) const;
    void setPath(int index, std::vector<Vec2> points);

protected:
    shape2d::Shape makeShape(const Affine& toWorld) const override;

private:
    std::vector<std::vector<Vec2>> paths_;
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// A box with round ends along its direction; as wide as it is long it is a circle.
class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; shapeChanged(); }
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D d) { direction_ = d; shapeChanged(); }

protected:
    shape2d::Shape makeShape(const Affine& toWorld) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
