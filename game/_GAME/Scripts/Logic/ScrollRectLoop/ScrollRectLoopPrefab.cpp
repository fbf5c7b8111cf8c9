/*
 * Keeps a looping scroll list supplied with cells from an object pool. On creation it looks up the
 * list on its own object; on start it builds the pool, registers itself as the list's source of
 * both cells and data, and has the list fill itself. After that, cells leave the pool through
 * GetObject and come back through ReturnObject, so a cell that scrolls out can be used again.
 */
#include "_GAME/Scripts/Logic/ScrollRectLoop/ScrollRectLoopPrefab.h"

#include "engine/core/core.h"

namespace Game {

void ScrollRectLoopPrefab::OnCreated() { _scrollRect = getComponent<ScrollRectLoop>(); }

void ScrollRectLoopPrefab::OnStarted() {
    if (!_prefab) throw engine::NullReferenceError("ScrollRectLoopPrefab on " + name() + " has no cell template");
    if (!_scrollRect) throw engine::NullReferenceError("ScrollRectLoopPrefab on " + name() + " has no ScrollRectLoop");
    engine::TemplateRef prefab = _prefab;
    engine::Handle<engine::Transform> parent(transformCached());
    engine::ObjectPool<engine::Handle<engine::GameObject>>::Steps steps;
    // Captures copies of the template reference and the parent handle, not this object.
    steps.create = [prefab, parent] { return engine::Handle<engine::GameObject>(prefab->instantiate(parent.get(), false)); };
    steps.onGet = [](engine::Handle<engine::GameObject>& cell) {
        if (cell) cell->setActive(true);
    };
    steps.onRelease = [](engine::Handle<engine::GameObject>& cell) {
        if (cell) cell->setActive(false);
    };
    steps.onDiscard = [](engine::Handle<engine::GameObject>& cell) {
        if (cell) engine::destroy(cell.get());
    };
    _pool = std::make_unique<engine::ObjectPool<engine::Handle<engine::GameObject>>>(std::move(steps), true, 10, 10000);

    // GetObject uses _pool unchecked, so the pool is made before the list can ask for cells;
    // sources and count are set before the refill.
    _scrollRect->setPrefabSource(this);
    _scrollRect->setDataSource(this);
    _scrollRect->setTotalCount(_count());
    _scrollRect->RefillCells();
    _isInitialized = true;
}

engine::GameObject* ScrollRectLoopPrefab::GetObject(int) {
    // A cell destroyed while pooled comes back as a dead handle: take the next one.
    for (;;) {
        engine::Handle<engine::GameObject> cell = _pool->get();
        if (cell) return cell.get();
    }
}

void ScrollRectLoopPrefab::ReturnObject(engine::Transform* cell) {
    // Releasing deactivates a cell, so returning the same one twice stops here.
    if (!cell || !cell->gameObject()->activeInHierarchy()) return;
    cell->setParent(transformCached(), false);
    _pool->release(engine::Handle<engine::GameObject>(cell->gameObject()));
}

void ScrollRectLoopPrefab::ProvideData(engine::Transform*, int) {}

}  // namespace Game
