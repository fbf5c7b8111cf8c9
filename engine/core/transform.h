#pragma once
// Position, rotation and scale of an object, and its place among its parent's children.

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_changes.h"

namespace engine {

class Transform : public Component {
public:
    Transform();

    // Local values, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        SceneChanges::note();
    }
    // Local Euler angles in degrees (z first, then x, then y).
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        SceneChanges::note();
    }
    Quat localRotation() const { return Quat::euler(localEuler_); }
    void setLocalRotation(Quat q) { setLocalEulerAngles(q.eulerAngles()); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        SceneChanges::note();
    }

    // World values.
    Vec3 position() const { return localToWorld().t; }
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    // The product of the scales up the hierarchy (exact when no rotation skews it).
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    Affine localToWorld() const;
    Affine worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 p) const { return localToWorld().point(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().point(p); }
    Vec3 transformVector(Vec3 v) const { return localToWorld().vector(v); }
    Vec3 inverseTransformVector(Vec3 v) const { return worldToLocal().vector(v); }
    Vec3 transformDirection(Vec3 v) const { return rotation() * v; }
    Vec3 inverseTransformDirection(Vec3 v) const { return rotation().inverse() * v; }
    void translate(Vec3 delta) { setPosition(position() + delta); }
    void rotate(Vec3 eulerDelta) { setLocalRotation(localRotation() * Quat::euler(eulerDelta)); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Moves under a new parent (null: the scene root); keeps the world values unless told not to.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or by a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform* ancestor) const;
    int getSiblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    void detachChildren();

protected:
    // Called after the local values have been copied from the transform this one replaces.
    virtual void onReplacedTransform() {}
    // Called after setParent has moved this transform under its new parent.
    virtual void onParentChanged(bool /*worldPositionStays*/) {}

private:
    friend class Engine;
    friend class GameObject;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine

#include "engine/core/object_inl.h"
