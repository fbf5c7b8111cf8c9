/*
 * Holds a tree of local positions, Euler angles and scales, and works out world values by walking
 * up the parents on each call, with no cache. World setters convert through the parent into local
 * values. Each link is stored on both sides, in parent_ and children_, and setParent() changes the
 * two together; the order of children_ is the sibling order. Changes of parent or order call
 * SceneChanges::note().
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Transform::Transform() = default;

Affine Transform::localToWorld() const {
    Affine local = Affine::trs(localPosition_, Quat::euler(localEuler_), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->worldToLocal().point(p) : p); }

Quat Transform::rotation() const {
    Quat q = Quat::euler(localEuler_);
    for (const Transform* t = parent_; t; t = t->parent_) q = Quat::euler(t->localEuler_) * q;
    return q;
}

void Transform::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies axis by axis and ignores rotation, so under rotated parents of uneven scale the
    // result is an approximation.
    for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::scale(s, t->localScale_);
    return s;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return children_[static_cast<std::size_t>(index)];
}

// Takes the first living child with a matching name at each level and doesn't go back: if two
// children are called "a" and just the second has a "b", then "a/b" gives null. An empty path
// gives this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->alive() && c->gameObject()->name() == part) { next = c; break; }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// A transform counts as its own child here, which lets setParent() refuse itself as parent with
// the same test.
bool Transform::isChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(this)) {
        Log::error("Can't make an object a child of itself or of its own descendant");
        return;
    }
    // World values, active state and scene are read while the old parent is still linked; after
    // the move they could reflect the new one.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    GameObject* go = gameObject();
    bool wasActive = go->activeInHierarchy();
    int sceneId = go->sceneId();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    SceneChanges::note();
    if (parent) parent->children_.push_back(this);
    else go->sceneId_ = sceneId;
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // The new local scale is world scale divided by the parent's: 6 under a parent of 3 gives
        // 2. Where the parent's is 0 there is no quotient, so that axis keeps its local value.
        auto div = [](float a, float b, float keep) { return b != 0 ? a / b : keep; };
        localScale_ = {div(worldScale.x, ps.x, localScale_.x), div(worldScale.y, ps.y, localScale_.y),
                       div(worldScale.z, ps.z, localScale_.z)};
    }
    onParentChanged(worldPositionStays);
    internal::hooks(Engine::current()).onParentChanged(go, wasActive);
}

int Transform::getSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so index is the final place: in A, B, C, moving A to 1 gives B,
    // A, C. An index past the end lands last, which setAsLastSibling() relies on.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    SceneChanges::note();
}

void Transform::setAsLastSibling() {
    if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::detachChildren() {
    // A copy, because setParent() erases from children_ while the loop runs.
    auto kids = children_;
    for (Transform* c : kids) c->setParent(nullptr, true);
}

}  // namespace engine
