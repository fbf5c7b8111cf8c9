#pragma once
// The one walk over a UI tree, shared by drawing and by the graphic raycaster so that what is drawn
// on top is what a press hits: depth first, parents before children, siblings in order, the later
// above the earlier. It carries the world matrix down; the visitor decides which subtrees it
// enters and what it does with each graphic.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// A visitor offers:
//   bool enter(const GameObject*, const Affine& world, const RectTransform*)  walk this object?
//   bool enterCanvas(const Canvas& nested)        walk into a nested enabled canvas?
//   void graphic(Graphic&, const Affine& world, const RectTransform*)
//   void leave(const GameObject*, const Affine& world, const RectTransform*)  after its children
template <class Visitor>
void walk(const GameObject* go, const Affine& parentWorld, Visitor& v, bool isRoot = true) {
    if (!go->activeInHierarchy()) return;
    const Transform* t = go->transform();
    // Most UI is unrotated: skip the trigonometry then.
    const Quat rotation = t->localEulerAngles() == Vec3{} ? Quat::identity() : t->localRotation();
    const Affine world = parentWorld * Affine::trs(t->localPosition(), rotation, t->localScale());
    const auto* rt = componentCast<RectTransform>(t);
    if (!isRoot)
        for (auto& c : go->components())
            if (auto* canvas = componentCast<Canvas>(c.get()); canvas && c->alive() && canvas->enabled() && !v.enterCanvas(*canvas))
                return;
    if (!v.enter(go, world, rt)) return;
    for (auto& c : go->components()) {
        if (c.get() == t) continue;
        auto* g = componentCast<Graphic>(c.get());
        if (g && g->alive() && g->enabled()) v.graphic(*g, world, rt);
    }
    for (Transform* child : t->children())
        if (child->alive()) walk(child->gameObject(), world, v, false);
    v.leave(go, world, rt);
}

}  // namespace engine::ui
