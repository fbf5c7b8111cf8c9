/*
 * Numbers the markers under its first child and follows the hub's drag and drop events to know
 * which prop is being held. Numbering happens in awake, while the hub is looked up and joined in
 * start. The hub handle is kept so that onDestroy leaves the same hub it joined.
 */
#include "_Scripts/DecorGameplay/PlacementManager.h"

#include "_Scripts/System/EventManager.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace {

struct Statics {
    engine::Handle<PlacementManager> instance;
};
Statics& statics() { return engine::Engine::current().perRun<Statics>(); }

}  // namespace

PlacementManager* PlacementManager::instance() { return statics().instance.get(); }

void PlacementManager::awake() {
    // The first component to wake keeps the place; a later one takes it only if the handle has
    // become null.
    if (!statics().instance) statics().instance = this;
    pos.clear();
    if (transform()->childCount() > 0) pos = transform()->getChild(0)->children();
    SortingLayer();
}

void PlacementManager::start() {
    hub_ = EventManager::instance();
    if (!hub_) return;
    hub_->drag.add(this, &PlacementManager::GetCurrentPops);
    hub_->drop.add(this, &PlacementManager::Drop);
}

void PlacementManager::onDestroy() {
    if (!hub_) return;
    hub_->drag.remove(this, &PlacementManager::GetCurrentPops);
    hub_->drop.remove(this, &PlacementManager::Drop);
}

void PlacementManager::SortingLayer() {
    // Orders rise by 6 per marker, 20, 26, 32 and so on. A marker without a renderer still uses up
    // its number.
    for (std::size_t i = 0; i < pos.size(); ++i)
        if (auto* renderer = pos[i]->gameObject()->getComponent<engine::SpriteRenderer>())
            renderer->setSortingOrder(20 + 6 * static_cast<int>(i));
}

void PlacementManager::GetCurrentPops(engine::GameObject* prop) { curProp = prop; }

void PlacementManager::Drop() { curProp = nullptr; }
