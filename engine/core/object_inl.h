/*
 * Looks up components by type through the transform tree, with Component's versions forwarding to
 * its game object. Downward searches share visitTree, which hands each live match to a callback
 * whose result says whether to go on. The upward search follows transform parents instead and
 * ignores the active state.
 */
#pragma once
// Template members of objects and components that need the transform.

// Included at the end of transform.h, where objects and transforms are both complete.

namespace engine {

namespace detail {
// Depth first, parents before children; stops when f returns false.
template <class T, class F>
bool visitTree(const GameObject* go, bool includeInactive, F& f) {
    // True here means "carry on": an inactive child is skipped with its whole subtree, but its
    // siblings are still visited.
    if (!includeInactive && !go->activeInHierarchy()) return true;
    for (auto& c : go->components())
        if (c->alive())
            if (auto* t = componentCast<T>(c.get()))
                if (!f(t)) return false;
    // A false from any depth is passed up through each level, so one match can end the whole walk.
    for (Transform* child : go->transform()->children())
        if (child->alive() && !visitTree<T>(child->gameObject(), includeInactive, f)) return false;
    return true;
}
}  // namespace detail

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    auto f = [&](T* t) { found = t; return false; };
    detail::visitTree<T>(this, includeInactive, f);
    return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto f = [&](T* t) { out.push_back(t); return true; };
    detail::visitTree<T>(this, includeInactive, f);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    // Starts at the object itself, so its own component wins over an ancestor's.
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->template getComponent<T>()) return c;
    return nullptr;
}

inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Needs an attached component, as do the forwarders below; only transform() answers null without a
// game object.
inline const std::string& Component::name() const { return gameObject_->name(); }

template <class T>
T* Component::getComponent() const { return gameObject_->template getComponent<T>(); }
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->template getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return gameObject_->template getComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const { return gameObject_->template getComponentInParent<T>(); }

}  // namespace engine
