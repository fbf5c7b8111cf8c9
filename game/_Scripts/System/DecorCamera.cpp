/*
 * Sends the camera to a room when the hub announces a room change. ChangeRoom only sets a target
 * and a flag; the travel happens in the base class's per-frame update.
 */
#include "_Scripts/System/DecorCamera.h"

#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/DecorManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

void DecorCamera::start() {
    hub_ = EventManager::instance();
    if (hub_) hub_->changeRoom.add(this, &DecorCamera::ChangeRoom);
    if (engine::Camera* main = engine::Camera::main()) ChangeSizeByAspect(main->aspect());
}

void DecorCamera::onDestroy() {
    if (hub_) hub_->changeRoom.remove(this, &DecorCamera::ChangeRoom);
}

void DecorCamera::ChangeRoom(int id) {
    DecorManager* manager = DecorManager::instance();
    // An id outside the list or an empty slot leaves the target as it was; a room at (10, 2, 0)
    // gives (9.35, 2, -10).
    if (!manager || id < 0 || id >= static_cast<int>(manager->listRoom.size()) || !manager->listRoom[id]) return;
    targetPosition = manager->listRoom[id]->transform()->position() + engine::Vec3{-0.65f, 0, -10};
    isMoving = true;
}

void DecorCamera::HandleUserInput() {
    CameraUtilities::HandleUserInput();
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    const float h = main->orthographicSize();
    // orthographicSize is half the view height, so w is half the width: 5 at aspect 1.6 gives 8.
    const float w = h * main->aspect();
    DecorManager* manager = DecorManager::instance();
    if (manager && manager->currentObject) HandleCameraEdgeScroll(w, h);
    else HandleCameraDrag(w, h);
}
