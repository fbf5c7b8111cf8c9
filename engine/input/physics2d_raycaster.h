#pragma once
// Finds 2D colliders under a screen point through the camera on its object, for the event system.

#include "engine/core/object.h"
#include "engine/input/pointer.h"
#include "engine/physics2d/physics2d.h"

namespace engine {

// Hits are ordered by the sorting layer and order of the renderer on the collider's object (none
// counts as 0, 0), then by distance from the camera.
class Physics2DRaycaster : public Component, public Raycaster {
public:
    // Layers whose colliders take pointer events.
    int eventMask() const { return eventMask_; }
    void setEventMask(int mask) { eventMask_ = mask; }

    void raycast(Vec2 screenPosition, std::vector<RaycastResult>& out) override;
    int priority() const override { return kPhysicsPriority; }

    void onEnable() override;
    void onDisable() override;

private:
    int eventMask_ = Physics2D::kAllLayers;
};

}  // namespace engine
