#pragma once
// A stand-alone zoom: scroll wheel or two-finger pinch change the field of view of the camera on
// this object.

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

class PinchAndZoom : public engine::Component {
public:
    // Designer fields.
    float MouseZoomSpeed = 1;
    float TouchZoomSpeed = 0.1f;
    float ZoomMinBound = 8;
    float ZoomMaxBound = 15;
    engine::Handle<engine::Camera> cam;

protected:
    void start() override;
    void update() override;

private:
    void Zoom(float delta);
};
