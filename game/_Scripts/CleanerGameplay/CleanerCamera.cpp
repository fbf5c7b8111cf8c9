/*
 * Drives the cleaning scene's view. Each frame the position is updated before input is handled,
 * and the input either scrolls at the screen edge or pans by dragging, depending on whether the
 * room grid has a current object. Phase changes animate size and position together.
 */
#include "_Scripts/CleanerGameplay/CleanerCamera.h"

#include "_Scripts/CleanerGameplay/RoomGridSystem.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {
struct Statics {
    engine::Handle<CleanerCamera> instance;
};
// Kept per engine run, so a new run starts without the previous run's camera.
Statics& statics() { return engine::Engine::current().perRun<Statics>(); }
}  // namespace

CleanerCamera* CleanerCamera::instance() { return statics().instance.get(); }

void CleanerCamera::awake() { statics().instance = this; }

void CleanerCamera::start() {
    if (!cam) cam = getComponent<engine::Camera>();
    if (engine::Camera* main = engine::Camera::main()) ChangeSizeByAspect(main->aspect());
}

void CleanerCamera::update() {
    UpdateCameraPosition();
    HandleUserInput();
}

void CleanerCamera::HandleUserInput() {
    if (!cam) return;
    const float h = cam->orthographicSize();
    const float w = h * cam->aspect();
    RoomGridSystem* grids = RoomGridSystem::instance();
    if (grids && grids->curObject) HandleCameraEdgeScroll(w, h);
    else HandleCameraDrag(w, h);
}

void CleanerCamera::ChangeCameraPhase(float aspect) {
    if (!cam || aspect <= 0) return;
    engine::Camera* camera = cam.get();
    // A narrower view needs a larger size to keep its width: aspect 0.5 gives 16.5, aspect 2 gives
    // 4.5.
    const float size = (aspect < 1 ? 8.25f : 9.0f) / aspect;
    // Tweens still running from an earlier phase change would compete with the new ones over size
    // and position.
    zoom_.kill();
    move_.kill();
    zoom_ = engine::tweens::to<float>([camera] { return camera->orthographicSize(); },
                                      [camera](float v) { camera->setOrthographicSize(v); }, size, 0.75f)
                .setTarget(camera);
    move_ = engine::tweens::move(transform(), {0, 0, -10}, 0.75f);
}
