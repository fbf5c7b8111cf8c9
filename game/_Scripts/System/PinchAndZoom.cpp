/*
 * Turns wheel or pinch input into a change of the field of view, then checks the camera's
 * orthographic size against the same bounds.
 */
#include "_Scripts/System/PinchAndZoom.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"

void PinchAndZoom::start() { cam = getComponent<engine::Camera>(); }

void PinchAndZoom::update() {
    using engine::Input;
    if (!Input::touchSupported()) {
        Zoom(Input::mouseScrollDelta().y * MouseZoomSpeed);
    } else if (Input::touchCount() == 2) {
        engine::Touch first = Input::getTouch(0);
        engine::Touch second = Input::getTouch(1);
        // Fingers going from 100 to 150 apart give (100 - 150) * 0.1 = -5, a narrower view and so
        // a closer picture.
        float previous = engine::Vec2::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
        float current = engine::Vec2::distance(first.position, second.position);
        Zoom((previous - current) * TouchZoomSpeed);
    }
    // The literal sizes, not the bounds, are what the scenes were laid out for.
    if (cam->orthographicSize() < ZoomMinBound) cam->setOrthographicSize(8);
    else if (cam->orthographicSize() > ZoomMaxBound) cam->setOrthographicSize(15);
}

void PinchAndZoom::Zoom(float delta) {
    // The clamp needs ZoomMinBound to be no greater than ZoomMaxBound.
    cam->setFieldOfView(std::clamp(cam->fieldOfView() + delta, ZoomMinBound, ZoomMaxBound));
}
