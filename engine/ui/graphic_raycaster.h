#pragma once
// Finds the graphics of its canvas under a screen point, for the event system. Inside a canvas the
// later in hierarchy order is on top; canvases go by sorting order, an overlay above the others.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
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

    // What the raycaster knows of each object of its tree, in walk order: the world box around
    // the rectangles drawn in the subtree, how many graphics and objects the subtree holds.
    struct Subtree {
        Vec3 min{}, max{};
        bool any = false;  // any rectangle at all
        int graphics = 0;
        std::uint32_t objects = 0;
    };

private:
    // Remakes the subtree boxes when the scene has changed since they were made.
    void refreshSubtrees();

    bool ignoreReversed_ = true;
    std::vector<Subtree> subtrees_;
    std::uint64_t subtreesAt_ = 0;
};

}  // namespace engine
