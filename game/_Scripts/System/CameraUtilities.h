#pragma once
// Base of the home, decoration and cleaning cameras: easing to a target, drag-panning, edge
// scrolling, zoom limits and keeping the view inside a background picture.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

class RoomGridSystem;

class CameraUtilities : public engine::Component {
public:
    // While isMoving, eases the camera toward targetPosition; snaps and stops within 0.01.
    virtual void UpdateCameraPosition();
    // Nothing here: each camera decides between drag and edge scroll.
    virtual void HandleUserInput();
    // Pans by holding and dragging the pointer; sizes are the view's half-width and half-height.
    virtual void HandleCameraDrag(float cameraSizeX, float cameraSizeY);
    // Scrolls when the pointer is within 2 units of the view's edge.
    virtual void HandleCameraEdgeScroll(float cameraSizeX, float cameraSizeY);
    // A visible width of 16.5 (narrow screens) or 18 world units.
    virtual void ChangeSizeByAspect(float aspect);
    // Shrinks the orthographic size by `increment` within the zoom limits, keeping the view inside
    // the background.
    virtual void Zoom(float increment);

    // True when a UI raycast at the pointer hits anything.
    bool IsPointerOverUIObject() const;

    // Designer fields.
    engine::Handle<engine::Camera> cam;
    bool isMoving = false;
    float moveSpeed = 5;
    float edgeThreshold = 0.1f;
    float zoomOutMin = 1;
    float zoomOutMax = 15;
    engine::Handle<engine::SpriteRenderer> backgroundRen;
    engine::Vec3 targetPosition;
    engine::Vec3 touchStart;
    engine::Vec3 startPos;
    float holdTime = 0;
    float holdThreshold = 0.15f;
    engine::Handle<RoomGridSystem> roomGridSystem;

protected:
    // The pointer's world point under `cam`.
    engine::Vec3 pointerWorldPoint() const;
    // Clamps x and y so a view of half-size (sx, sy) stays inside the background; z is -10.
    engine::Vec3 clampToBackground(engine::Vec3 position, float sx, float sy) const;
};
