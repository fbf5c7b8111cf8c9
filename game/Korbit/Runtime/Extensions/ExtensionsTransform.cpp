/*
 * Changes chosen components of a transform's position, scale or angles and applies operations to
 * its children. Partial changes pass a small lambda through a wrapper that picks the space, and
 * edit then reads the vector, runs the lambda and writes the result back. Calls that supply a
 * whole position or scale to set go straight to the setter. The child operations work on a copied
 * list from GetChildren, and RecursiveAction extends the walk to the whole subtree.
 */
#include "Korbit/Runtime/Extensions/ExtensionsTransform.h"

#include "engine/core/object.h"

namespace framework::ExtensionsTransform {
namespace {
// Reads one of the transform's vectors, lets f change it and writes it back.
template <class F>
void edit(Transform& t, engine::Vec3 (Transform::*get)() const, void (Transform::*set)(engine::Vec3), F f) {
    // v is a copy, so the transform sees nothing until the single write after f, even when f
    // changes several components.
    engine::Vec3 v = (t.*get)();
    f(v);
    (t.*set)(v);
}
// This wrapper and the four after it bind edit to one getter and setter pair; using the wrong one
// changes the space or property without a compile error.
template <class F>
void world(Transform& t, F f) { edit(t, &Transform::position, &Transform::setPosition, f); }
template <class F>
void local(Transform& t, F f) { edit(t, &Transform::localPosition, &Transform::setLocalPosition, f); }
template <class F>
void scale(Transform& t, F f) { edit(t, &Transform::localScale, &Transform::setLocalScale, f); }
// The two angles that are kept are whatever the getter returns at that moment, and all three are
// written back.
template <class F>
void worldEuler(Transform& t, F f) { edit(t, &Transform::eulerAngles, &Transform::setEulerAngles, f); }
template <class F>
void localEuler(Transform& t, F f) { edit(t, &Transform::localEulerAngles, &Transform::setLocalEulerAngles, f); }

// Each child's object, last child first, over a copy of the list so f may destroy or reparent.
template <class F>
void eachChildLastFirst(Transform& t, F f) {
    auto children = GetChildren(t);
    // The index is compared before it is decremented, so three children are visited as 2, 1, 0 and
    // an empty list never enters the loop despite the unsigned type.
    for (auto i = children.size(); i-- > 0;) f(children[i]->gameObject());
}
}  // namespace

// Capturing the arguments by reference is enough here and below, because edit runs the lambda
// before the call returns.
void SetX(Transform& t, float x) { world(t, [&](engine::Vec3& p) { p.x = x; }); }
void SetY(Transform& t, float y) { world(t, [&](engine::Vec3& p) { p.y = y; }); }
void SetZ(Transform& t, float z) { world(t, [&](engine::Vec3& p) { p.z = z; }); }
void SetXY(Transform& t, float x, float y) { world(t, [&](engine::Vec3& p) { p.x = x; p.y = y; }); }
void SetXZ(Transform& t, float x, float z) { world(t, [&](engine::Vec3& p) { p.x = x; p.z = z; }); }
void SetYZ(Transform& t, float y, float z) { world(t, [&](engine::Vec3& p) { p.y = y; p.z = z; }); }
// With all three components given there is nothing to keep, so the read is skipped.
void SetXYZ(Transform& t, float x, float y, float z) { t.setPosition({x, y, z}); }

// Local values are relative to the parent: under an unrotated, unscaled parent at x 10, a local x
// of 2 is a world x of 12.
void SetLocalX(Transform& t, float x) { local(t, [&](engine::Vec3& p) { p.x = x; }); }
void SetLocalY(Transform& t, float y) { local(t, [&](engine::Vec3& p) { p.y = y; }); }
void SetLocalZ(Transform& t, float z) { local(t, [&](engine::Vec3& p) { p.z = z; }); }
void SetLocalXY(Transform& t, float x, float y) { local(t, [&](engine::Vec3& p) { p.x = x; p.y = y; }); }
void SetLocalXZ(Transform& t, float x, float z) { local(t, [&](engine::Vec3& p) { p.x = x; p.z = z; }); }
void SetLocalYZ(Transform& t, float y, float z) { local(t, [&](engine::Vec3& p) { p.y = y; p.z = z; }); }
void SetLocalXYZ(Transform& t, float x, float y, float z) { t.setLocalPosition({x, y, z}); }

// Moves along the world axes, whatever way the object itself is turned.
void TranslateX(Transform& t, float x) { world(t, [&](engine::Vec3& p) { p.x += x; }); }
void TranslateY(Transform& t, float y) { world(t, [&](engine::Vec3& p) { p.y += y; }); }
void TranslateZ(Transform& t, float z) { world(t, [&](engine::Vec3& p) { p.z += z; }); }
void TranslateXY(Transform& t, float x, float y) { world(t, [&](engine::Vec3& p) { p.x += x; p.y += y; }); }
void TranslateXZ(Transform& t, float x, float z) { world(t, [&](engine::Vec3& p) { p.x += x; p.z += z; }); }
void TranslateYZ(Transform& t, float y, float z) { world(t, [&](engine::Vec3& p) { p.y += y; p.z += z; }); }
void TranslateXYZ(Transform& t, float x, float y, float z) { world(t, [&](engine::Vec3& p) { p += {x, y, z}; }); }

// Moves along the parent's axes, not the object's own, since the amount is added to the local
// position.
void TranslateLocalX(Transform& t, float x) { local(t, [&](engine::Vec3& p) { p.x += x; }); }
void TranslateLocalY(Transform& t, float y) { local(t, [&](engine::Vec3& p) { p.y += y; }); }
void TranslateLocalZ(Transform& t, float z) { local(t, [&](engine::Vec3& p) { p.z += z; }); }
void TranslateLocalXY(Transform& t, float x, float y) { local(t, [&](engine::Vec3& p) { p.x += x; p.y += y; }); }
void TranslateLocalXZ(Transform& t, float x, float z) { local(t, [&](engine::Vec3& p) { p.x += x; p.z += z; }); }
void TranslateLocalYZ(Transform& t, float y, float z) { local(t, [&](engine::Vec3& p) { p.y += y; p.z += z; }); }
void TranslateLocalXYZ(Transform& t, float x, float y, float z) { local(t, [&](engine::Vec3& p) { p += {x, y, z}; }); }

void SetScaleX(Transform& t, float x) { scale(t, [&](engine::Vec3& s) { s.x = x; }); }
void SetScaleY(Transform& t, float y) { scale(t, [&](engine::Vec3& s) { s.y = y; }); }
void SetScaleZ(Transform& t, float z) { scale(t, [&](engine::Vec3& s) { s.z = z; }); }
void SetScaleXY(Transform& t, float x, float y) { scale(t, [&](engine::Vec3& s) { s.x = x; s.y = y; }); }
// Uniform in x and y only; z keeps its value, unlike in the one-number SetScale.
void SetScaleXY(Transform& t, float xy) { SetScaleXY(t, xy, xy); }
void SetScaleXZ(Transform& t, float x, float z) { scale(t, [&](engine::Vec3& s) { s.x = x; s.z = z; }); }
void SetScaleYZ(Transform& t, float y, float z) { scale(t, [&](engine::Vec3& s) { s.y = y; s.z = z; }); }
void SetScale(Transform& t, float x, float y, float z) { t.setLocalScale({x, y, z}); }
void SetScale(Transform& t, float s) { t.setLocalScale({s, s, s}); }

// The factors accumulate over calls: an x scale of 2 multiplied by 3 twice ends at 18, and after a
// factor of 0 no later finite factor brings the size back.
void ScaleByX(Transform& t, float x) { scale(t, [&](engine::Vec3& s) { s.x *= x; }); }
void ScaleByY(Transform& t, float y) { scale(t, [&](engine::Vec3& s) { s.y *= y; }); }
void ScaleByZ(Transform& t, float z) { scale(t, [&](engine::Vec3& s) { s.z *= z; }); }
void ScaleByXY(Transform& t, float x, float y) { scale(t, [&](engine::Vec3& s) { s.x *= x; s.y *= y; }); }
void ScaleByXZ(Transform& t, float x, float z) { scale(t, [&](engine::Vec3& s) { s.x *= x; s.z *= z; }); }
void ScaleByYZ(Transform& t, float y, float z) { scale(t, [&](engine::Vec3& s) { s.y *= y; s.z *= z; }); }
void ScaleByXY(Transform& t, float r) { ScaleByXY(t, r, r); }
void ScaleByXZ(Transform& t, float r) { ScaleByXZ(t, r, r); }
void ScaleByYZ(Transform& t, float r) { ScaleByYZ(t, r, r); }
void ScaleByXYZ(Transform& t, float x, float y, float z) { t.setLocalScale({x, y, z}); }
void ScaleByXYZ(Transform& t, float r) { t.setLocalScale({r, r, r}); }

// Turns relative to the current rotation, so two calls with 30 add up to 60, whereas the
// SetRotation functions replace an angle.
void RotateAroundX(Transform& t, float angle) { t.rotate({angle, 0, 0}); }
void RotateAroundY(Transform& t, float angle) { t.rotate({0, angle, 0}); }
void RotateAroundZ(Transform& t, float angle) { t.rotate({0, 0, angle}); }
void SetRotationX(Transform& t, float angle) { worldEuler(t, [&](engine::Vec3& e) { e.x = angle; }); }
void SetRotationY(Transform& t, float angle) { worldEuler(t, [&](engine::Vec3& e) { e.y = angle; }); }
void SetRotationZ(Transform& t, float angle) { worldEuler(t, [&](engine::Vec3& e) { e.z = angle; }); }
void SetLocalRotationX(Transform& t, float angle) { localEuler(t, [&](engine::Vec3& e) { e.x = angle; }); }
void SetLocalRotationY(Transform& t, float angle) { localEuler(t, [&](engine::Vec3& e) { e.y = angle; }); }
void SetLocalRotationZ(Transform& t, float angle) { localEuler(t, [&](engine::Vec3& e) { e.z = angle; }); }

// Returned by value, so callers may reorder the list or change the hierarchy while looping over
// it. The pointers stay owned by the engine.
std::vector<Transform*> GetChildren(const Transform& t) { return t.children(); }

void SortAlphabetically(Transform& t) {
    // Names compare as text, not as numbers, so "Item10" sorts before "Item2"; children with equal
    // names keep their relative order.
    Sort(t, [](Transform* each) { return each->gameObject()->name(); });
}

void DestroyChildren(Transform& t) {
    eachChildLastFirst(t, [](engine::GameObject* go) { engine::destroy(go); });
}
void DestroyChildrenImmediate(Transform& t) {
    eachChildLastFirst(t, [](engine::GameObject* go) { engine::destroyImmediate(go); });
}
// Switches the direct children's own flags; the parent's flag and those of deeper descendants are
// not set here.
void SetActiveChildren(Transform& t, bool isActive) {
    eachChildLastFirst(t, [isActive](engine::GameObject* go) { go->setActive(isActive); });
}

// The action must not destroy t immediately, because t is read again once the action returns.
void RecursiveAction(Transform& t, const std::function<void(Transform*)>& action) {
    action(&t);
    // The list is taken after the action has run on t, so children added by that call are visited
    // too. It is then fixed: siblings added during the loop are missed, and one still waiting must
    // not be destroyed immediately.
    for (Transform* child : GetChildren(t)) RecursiveAction(*child, action);
}

}  // namespace framework::ExtensionsTransform
