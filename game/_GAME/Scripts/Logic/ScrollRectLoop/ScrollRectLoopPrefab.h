#pragma once
// Feeds a recycling scroll list on the same object with pooled copies of one cell template and
// fills each cell through ProvideData.

#include <memory>

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "_GAME/Scripts/Logic/ScrollRectLoop/ScrollRectLoop.h"
#include "engine/core/handle.h"
#include "engine/core/object_pool.h"
#include "engine/core/template.h"

namespace Game {

class ScrollRectLoopPrefab : public Vantel::MonoCached, public ScrollRectLoopPrefabSource, public ScrollRectLoopDataSource {
public:
    // A pooled cell, activated.
    engine::GameObject* GetObject(int index) override;
    // Puts an active cell back under this object and into the pool; an inactive one is left alone.
    void ReturnObject(engine::Transform* cell) override;
    // Fills a cell for an index; nothing here.
    void ProvideData(engine::Transform* target, int index) override;

    ScrollRectLoop* scrollRect() const { return _scrollRect.get(); }
    bool isInitialized() const { return _isInitialized; }

    // Designer field: the cell template.
    engine::TemplateRef _prefab;

protected:
    // The number of cells the list starts with.
    virtual int _count() const { return 0; }
    // Creation step: finds the list; subclasses that extend it call it first.
    virtual void OnCreated();
    // Start step: makes the pool, wires the list, fills it and marks this set up.
    virtual void OnStarted();

    void awake() final { OnCreated(); }
    void start() final { OnStarted(); }

    engine::Handle<ScrollRectLoop> _scrollRect;
    bool _isInitialized = false;
    std::unique_ptr<engine::ObjectPool<engine::Handle<engine::GameObject>>> _pool;
};

}  // namespace Game
