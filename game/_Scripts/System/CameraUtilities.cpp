/*
 * Moves an orthographic camera by easing, dragging, edge scrolling and zooming. Derived cameras
 * choose which steps to call and pass in the half-sizes of the view; touchStart and holdTime carry
 * a drag from one call to the next. Dragging, edge scrolling and zooming end in clampToBackground,
 * but easing goes to targetPosition as given. cam and backgroundRen must be set before these steps
 * run, since they are used without a null test.
 */
#include "_Scripts/System/CameraUtilities.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

using engine::Vec3;

namespace {

// The background's bounds can be narrower than the view; then the view centres on it rather
// than std::clamp being handed an inverted range.
float clampAxis(float value, float min, float max) {
    // A background from -5 to 5 with a half-view of 8 gives min 3 and max -3; the midpoint 0
    // centres the view.
    if (min > max) return (min + max) * 0.5f;
    return std::clamp(value, min, max);
}

}  // namespace

void CameraUtilities::UpdateCameraPosition() {
    if (!isMoving) return;
    engine::Transform* t = cam->transform();
    Vec3 position = t->position();
    // Covers a share of the remaining way each frame: speed 5 at 60 frames a second gives about
    // 8%. The clamp to 1 stops a long frame from overshooting.
    Vec3 next = position + (targetPosition - position) * engine::math::clamp01(moveSpeed * engine::Time::deltaTime());
    // A shrinking share never quite arrives, so the last bit is snapped.
    if (Vec3::distance(next, targetPosition) < 0.01f) {
        next = targetPosition;
        isMoving = false;
    }
    t->setPosition(next);
}

void CameraUtilities::HandleUserInput() {}

void CameraUtilities::HandleCameraDrag(float cameraSizeX, float cameraSizeY) {
    using engine::Input;
    if (Input::getMouseButtonDown(0)) {
        touchStart = pointerWorldPoint();
        holdTime = 0;
    }
    // Two touches suspend panning, and the threshold below keeps a short tap from moving the view.
    if (Input::getMouseButton(0) && Input::touchCount() != 2) {
        holdTime += engine::Time::deltaTime();
        if (holdTime >= holdThreshold) {
            engine::Transform* t = cam->transform();
            Vec3 position = t->position();
            // Aims to bring the grabbed world point back under the pointer: grabbed at x 4,
            // pointer now at 6, camera at 0 gives a goal of -2.
            Vec3 goal = clampToBackground(touchStart - pointerWorldPoint() + position, cameraSizeX, cameraSizeY);
            t->setPosition(position + (goal - position) * engine::math::clamp01(3 * moveSpeed * engine::Time::deltaTime()));
        }
    }
    // Runs even without scrolling, and so also clamps the position again on each call.
    Zoom(Input::mouseScrollDelta().y);
    if (Input::getMouseButtonUp(0)) holdTime = 0;
}

void CameraUtilities::HandleCameraEdgeScroll(float cameraSizeX, float cameraSizeY) {
    engine::Transform* t = cam->transform();
    Vec3 position = t->position();
    Vec3 pointer = pointerWorldPoint();
    float step = moveSpeed * engine::Time::deltaTime();
    float x = position.x;
    float y = position.y;
    // With the camera at x 0 and a half-width of 8, scrolling right starts once the pointer passes
    // 6.
    if (pointer.x > x + cameraSizeX - 2) x += step;
    if (pointer.x < x - cameraSizeX + 2) x -= step;
    if (pointer.y > y + cameraSizeY - 2) y += step;
    if (pointer.y < y - cameraSizeY + 2) y -= step;
    t->setPosition(clampToBackground({x, y, position.z}, cameraSizeX, cameraSizeY));
}

void CameraUtilities::ChangeSizeByAspect(float aspect) {
    // The size is half the height, so size times aspect is half the width: at aspect 0.45 it is
    // about 18.33, and 18.33 * 0.45 * 2 gives 16.5.
    cam->setOrthographicSize(aspect < 0.5f ? 8.25f / aspect : 9 / aspect);
}

void CameraUtilities::Zoom(float increment) {
    float size = std::clamp(cam->orthographicSize() - increment, zoomOutMin, zoomOutMax);
    cam->setOrthographicSize(size);
    engine::Transform* t = cam->transform();
    // Clamped with the new size, because zooming out near a border would otherwise show what lies
    // beyond the background.
    t->setPosition(clampToBackground(t->position(), size * cam->aspect(), size));
}

bool CameraUtilities::IsPointerOverUIObject() const {
    Vec3 pointer = engine::Input::mousePosition();
    return !engine::EventSystem::current().raycastAll({pointer.x, pointer.y}).empty();
}

Vec3 CameraUtilities::pointerWorldPoint() const { return cam->screenToWorldPoint(engine::Input::mousePosition()); }

Vec3 CameraUtilities::clampToBackground(Vec3 position, float sx, float sy) const {
    engine::Bounds bounds = backgroundRen->bounds();
    Vec3 min = bounds.min();
    Vec3 max = bounds.max();
    return {clampAxis(position.x, min.x + sx, max.x - sx), clampAxis(position.y, min.y + sy, max.y - sy), -10};
}
