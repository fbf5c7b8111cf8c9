/*
 * Drives the home camera once per frame, after the ordinary updates: base position first, then
 * dragging, then the two-finger zoom. Dragging and zooming rest on the CameraUtilities base, and
 * isDragging lets other code hold back the pan. The tutorial focus runs beside this as a tween
 * sequence.
 */
#include "_Scripts/System/MainSceneCamera.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/camera_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {

struct HomeCameraStatics {
    engine::Handle<MainSceneCamera> instance;
};

HomeCameraStatics& statics() { return engine::Engine::current().perRun<HomeCameraStatics>(); }

}  // namespace

MainSceneCamera* MainSceneCamera::instance() { return statics().instance.get(); }

void MainSceneCamera::awake() { statics().instance = this; }

void MainSceneCamera::lateUpdate() {
    UpdateCameraPosition();
    HandleUserInput();
    PinchZoom();
}

void MainSceneCamera::HandleUserInput() {
    CameraUtilities::HandleUserInput();
    // Only the pan is blocked; the base input handling above and PinchZoom() still run.
    if (isDragging) return;
    float size = cam->orthographicSize();
    HandleCameraDrag(size * cam->aspect(), size);
}

void MainSceneCamera::FocusTutorial3() {
    engine::Vec3 point = tut3Pos->position();
    engine::Camera* camera = &*cam;
    // A repeated call drops the earlier focus and starts the three second wait anew. The target
    // point was read at the call, so a later move of the marker is not followed.
    _focus.kill();
    _focus = engine::tweens::sequence();
    // The move keeps this object's depth: at z 0 the camera would see nothing.
    const float depth = transform()->position().z;
    _focus.appendInterval(3)
        .append(engine::tweens::move(transform(), {point.x, point.y, depth}, 2))
        .join(engine::tweens::orthoSize(camera, zoomOutMin, 2));
    _focus.setTarget(this);
}

void MainSceneCamera::onDestroy() { _focus.kill(); }

void MainSceneCamera::PinchZoom() {
    using engine::Input;
    if (Input::touchCount() != 2) return;
    engine::Touch first = Input::getTouch(0);
    engine::Touch second = Input::getTouch(1);
    // Taking each finger's delta off its position gives the previous frame's distance. Going from
    // 100 to 150 apart yields (100 - 150) * -0.01 = 0.5.
    float previous = engine::Vec2::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
    float current = engine::Vec2::distance(first.position, second.position);
    // Spreading the fingers zooms in.
    Zoom((previous - current) * -0.01f);
}
