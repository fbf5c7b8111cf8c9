#pragma once
// Conveniences on transforms: setting and adding single components of positions, scales and
// rotations, and walking, sorting, switching and destroying the children.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/transform.h"

namespace framework::ExtensionsTransform {
using engine::Transform;

// World position; the other components are kept.
void SetX(Transform& t, float x);
void SetY(Transform& t, float y);
void SetZ(Transform& t, float z);
void SetXY(Transform& t, float x, float y);
void SetXZ(Transform& t, float x, float z);
void SetYZ(Transform& t, float y, float z);
void SetXYZ(Transform& t, float x, float y, float z);
// Local position.
void SetLocalX(Transform& t, float x);
void SetLocalY(Transform& t, float y);
void SetLocalZ(Transform& t, float z);
void SetLocalXY(Transform& t, float x, float y);
void SetLocalXZ(Transform& t, float x, float z);
void SetLocalYZ(Transform& t, float y, float z);
void SetLocalXYZ(Transform& t, float x, float y, float z);
// Added to the world position.
void TranslateX(Transform& t, float x);
void TranslateY(Transform& t, float y);
void TranslateZ(Transform& t, float z);
void TranslateXY(Transform& t, float x, float y);
void TranslateXZ(Transform& t, float x, float z);
void TranslateYZ(Transform& t, float y, float z);
void TranslateXYZ(Transform& t, float x, float y, float z);
// Added to the local position.
void TranslateLocalX(Transform& t, float x);
void TranslateLocalY(Transform& t, float y);
void TranslateLocalZ(Transform& t, float z);
void TranslateLocalXY(Transform& t, float x, float y);
void TranslateLocalXZ(Transform& t, float x, float z);
void TranslateLocalYZ(Transform& t, float y, float z);
void TranslateLocalXYZ(Transform& t, float x, float y, float z);

// Local scale.
void SetScaleX(Transform& t, float x);
void SetScaleY(Transform& t, float y);
void SetScaleZ(Transform& t, float z);
void SetScaleXY(Transform& t, float x, float y);
void SetScaleXY(Transform& t, float xy);
void SetScaleXZ(Transform& t, float x, float z);
void SetScaleYZ(Transform& t, float y, float z);
void SetScale(Transform& t, float x, float y, float z);
void SetScale(Transform& t, float scale);
// Multiply components of the local scale.
void ScaleByX(Transform& t, float x);
void ScaleByY(Transform& t, float y);
void ScaleByZ(Transform& t, float z);
void ScaleByXY(Transform& t, float x, float y);
void ScaleByXZ(Transform& t, float x, float z);
void ScaleByYZ(Transform& t, float y, float z);
void ScaleByXY(Transform& t, float r);
void ScaleByXZ(Transform& t, float r);
void ScaleByYZ(Transform& t, float r);
// These two set the local scale; they do not multiply.
void ScaleByXYZ(Transform& t, float x, float y, float z);
void ScaleByXYZ(Transform& t, float r);

// Rotation by degrees about the object's own axis.
void RotateAroundX(Transform& t, float angle);
void RotateAroundY(Transform& t, float angle);
void RotateAroundZ(Transform& t, float angle);
// One component of the world, resp. local, Euler angles.
void SetRotationX(Transform& t, float angle);
void SetRotationY(Transform& t, float angle);
void SetRotationZ(Transform& t, float angle);
void SetLocalRotationX(Transform& t, float angle);
void SetLocalRotationY(Transform& t, float angle);
void SetLocalRotationZ(Transform& t, float angle);

// The direct children in index order.
std::vector<Transform*> GetChildren(const Transform& t);
// Orders the direct children by the key (stable, ascending) and renumbers their sibling indices.
template <class Key>
void Sort(Transform& t, Key key) {
    auto children = GetChildren(t);
    std::stable_sort(children.begin(), children.end(), [&](Transform* a, Transform* b) { return key(a) < key(b); });
    for (int i = 0; i < static_cast<int>(children.size()); ++i) children[static_cast<std::size_t>(i)]->setSiblingIndex(i);
}
void SortAlphabetically(Transform& t);
// Last child first.
void DestroyChildren(Transform& t);
void DestroyChildrenImmediate(Transform& t);
void SetActiveChildren(Transform& t, bool isActive);
// The transform itself, then depth first each child in index order.
void RecursiveAction(Transform& t, const std::function<void(Transform*)>& action);
// The same with each object's component of type T (null when it has none).
template <class T>
void RecursiveAction(Transform& t, const std::function<void(T*)>& action) {
    RecursiveAction(t, [&](Transform* each) { action(each->gameObject()->template getComponent<T>()); });
}
}  // namespace framework::ExtensionsTransform

namespace Korbit {
namespace ExtensionsTransform = framework::ExtensionsTransform;
}  // namespace Korbit
