#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/core/scene_changes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace engine::ui {

Registry& registry() {
    Engine& e = Engine::current();
    Registry& r = e.perRun<Registry>();
    if (!r.stepAdded) {
        r.stepAdded = true;
        // Before input, so presses meet the screen as it is now; and after late update, so the
        // frame ends with layouts that reflect this frame's changes.
        internal::hooks(e).addSystem(Phase::EarlyUpdate, [] { updateCanvases(); }, -1000);
        internal::hooks(e).addSystem(Phase::LateUpdate, [] { updateCanvases(); }, 1000);
    }
    return r;
}

namespace {
int depthOf(const Component* c) {
    int d = 0;
    for (const Transform* t = c->transform()->parent(); t; t = t->parent()) ++d;
    return d;
}
}  // namespace

void updateCanvases() {
    Registry& r = registry();
    r.canvasScratch.assign(r.canvases.begin(), r.canvases.end());
    for (Canvas* c : r.canvasScratch)
        if (c->alive() && c->isActiveAndEnabled()) c->refresh();
    // A pass that changed nothing would change nothing again.
    const std::uint64_t now = SceneChanges::count();
    if (now == r.laidOutAt) return;
    r.laidOutAt = now;
    auto& ordered = r.layoutScratch;
    ordered.clear();
    for (LayoutGroup* g : r.layouts)
        if (g->alive() && g->isActiveAndEnabled()) ordered.emplace_back(depthOf(g), g);
    std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [depth, g] : ordered)
        if (g->alive() && g->isActiveAndEnabled()) g->applyLayout();
}

}  // namespace engine::ui
