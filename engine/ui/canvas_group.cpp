/*
 * Answers for an object by climbing from it through its ancestors and asking the enabled groups on
 * the way. Alphas multiply, while interaction and raycasts are refused as soon as one group
 * refuses.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/transform.h"

namespace engine {
namespace {
// Calls f on each enabled group from the object up, until one ignores its parents or f says stop.
template <class F>
void walkGroups(const GameObject* object, F f) {
    // A null object has no groups, so the answers are alpha 1 and true.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject()->components()) {
            auto* g = componentCast<CanvasGroup>(c.get());
            if (!g || !g->alive() || !g->enabled()) continue;
            if (!f(*g)) return;
            // Acted on only after the whole object, so other groups beside this one still count.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::groupAlpha(const GameObject* object) {
    float a = 1;
    walkGroups(object, [&](CanvasGroup& g) { a *= g.alpha(); return true; });
    return a;
}

bool CanvasGroup::allowsInteraction(const GameObject* object) {
    bool ok = true;
    walkGroups(object, [&](CanvasGroup& g) { ok = g.interactable(); return ok; });
    return ok;
}

bool CanvasGroup::allowsRaycasts(const GameObject* object) {
    bool ok = true;
    walkGroups(object, [&](CanvasGroup& g) { ok = g.blocksRaycasts(); return ok; });
    return ok;
}

}  // namespace engine
