#pragma once
// Finds the graphics of its canvas under a screen point, for the event system. Inside a canvas the
// later in hierarchy order is on top; canvases go by sorting order, an overlay above the others.

#include <vector>

#include "engine/core/object.h"
#include "engine/input/pointer.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public Component, public Raycaster {
public:
    // Graphics facing away from the camera are skipped unless this is off.
    bool ignoreReversedGraphics() const { return ignoreReversed_; }
    void setIgnoreReversedGraphics(bool on) { ignoreReversed_ = on; }

    // Appends the hits, topmost first.
    void raycast(Vec2 screenPosition, std::vector<RaycastResult>& out) override;
    int priority() const override { return kUIPriority; }

    void onEnable() override;
    void onDisable() override;

private:
    bool ignoreReversed_ = true;
};

}  // namespace engine
