#pragma once
// A scene singleton that numbers a set of markers (20 + 6i) and remembers the prop being dragged.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class EventManager;

class PlacementManager : public engine::Component {
public:
    // The first one created; null when it is gone.
    static PlacementManager* instance();

    // The children of the first child, in sibling order.
    std::vector<engine::Transform*> pos;
    std::vector<engine::Color> placementColor;
    // The prop being dragged, or none.
    engine::Handle<engine::GameObject> curProp;
    std::vector<float> zPos;

    void SortingLayer();
    // Hub "drag".
    void GetCurrentPops(engine::GameObject* prop);
    // Hub "drop".
    void Drop();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Handle<EventManager> hub_;
};
