#pragma once
// Scene-object conveniences: copies of templates, removing a component, switching and destroying
// the children, layers down the hierarchy and the bounds of everything drawn.

#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"

namespace framework::ExtensionsGameObject {
using engine::GameObject;
using engine::Template;

namespace detail {
template <class T>
T* rootAs(GameObject* copy) {
    if constexpr (std::is_same_v<T, GameObject>) return copy;
    else return copy->getComponent<T>();
}
}  // namespace detail

// A copy of the template; T is GameObject or a component on the copy's root (null when missing).
template <class T = GameObject>
T* Create(const Template& prefab) { return detail::rootAs<T>(prefab.instantiate()); }
template <class T = GameObject>
T* Create(const Template& prefab, engine::Transform* parent) { return detail::rootAs<T>(prefab.instantiate(parent, false)); }
template <class T = GameObject>
T* Create(const Template& prefab, engine::Transform* parent, bool worldPositionStays) {
    return detail::rootAs<T>(prefab.instantiate(parent, worldPositionStays));
}
template <class T = GameObject>
T* Create(const Template& prefab, engine::Vec3 position, engine::Quat rotation) {
    return detail::rootAs<T>(prefab.instantiate(position, rotation));
}
template <class T = GameObject>
T* Create(const Template& prefab, engine::Vec3 position, engine::Quat rotation, engine::Transform* parent) {
    return detail::rootAs<T>(prefab.instantiate(position, rotation, parent));
}

// Destroys the object's component of type T when it has one.
template <class T>
void RemoveComponent(GameObject& object) {
    if (T* c = object.getComponent<T>()) engine::destroy(c);
}

// Last child first.
void DestroyChildren(GameObject& object);
void DestroyChildrenImmediate(GameObject& object);
void SetActiveChildren(GameObject& object, bool isActive);
// The object and its active descendants.
void SetLayerRecursively(GameObject& object, int layer);
// The union of the world bounds of the renderers of the object and its active descendants; an
// object without renderers gives an empty box at the origin.
engine::Bounds GetRendererBounds(GameObject& object);
}  // namespace framework::ExtensionsGameObject

namespace Korbit {
namespace ExtensionsGameObject = framework::ExtensionsGameObject;
}  // namespace Korbit
