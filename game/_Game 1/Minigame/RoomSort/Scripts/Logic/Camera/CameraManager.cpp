/*
 * Turns three bus events into camera animation. The two framing events go through FitBoundsNoMove,
 * which runs the size change in _sequence, while level completion moves the camera's y in _tween.
 * _boundsStart holds the last framed box, and later reconciliation requests are measured against
 * it.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Camera/CameraManager.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Camera/GameStatic.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"
#include "engine/tween/transform_tweens.h"

namespace Game::RoomSort {

void CameraManager::awake() {
    _fitRectTransform = gameObject()->getComponent<CameraFitRectTransform>();
    Korbit::StaticBus<EventCameraFitBounds>::Subscribe(this, &CameraManager::StaticBus_CameraFitBounds);
    Korbit::StaticBus<EventCameraReconcilation>::Subscribe(this, &CameraManager::StaticBus_CameraReconcilation);
    Korbit::StaticBus<EventLevelComplete>::Subscribe(this, &CameraManager::StaticBus_LevelComplete);
}

// Runs on every enabling, so the controller enabled last provides the shared camera.
void CameraManager::onEnable() { GameStatic::Camera() = _camera.get(); }

// Both animations are stopped and each subscription made in awake is removed, so nothing calls
// back into a destroyed controller.
void CameraManager::onDestroy() {
    _sequence.kill();
    _tween.kill();
    Korbit::StaticBus<EventCameraFitBounds>::Unsubscribe(this, &CameraManager::StaticBus_CameraFitBounds);
    Korbit::StaticBus<EventCameraReconcilation>::Unsubscribe(this, &CameraManager::StaticBus_CameraReconcilation);
    Korbit::StaticBus<EventLevelComplete>::Unsubscribe(this, &CameraManager::StaticBus_LevelComplete);
}

// Accepts a box of any height and so resets the height that reconciliation compares with.
void CameraManager::StaticBus_CameraFitBounds(EventCameraFitBounds& e) {
    _boundsStart = e.bounds;
    FitBoundsNoMove(e.bounds, e.duration, e.ease, 0);
}

void CameraManager::StaticBus_CameraReconcilation(EventCameraReconcilation& e) {
    // Only a taller box refits; width is not looked at. With a stored extent of 4, a request of 5
    // passes (10 > 8), while 4 or 3 is ignored. As the stored box is then replaced, the frame can
    // only grow until the next fit event.
    if (2 * e.Bounds.extents.y <= 2 * _boundsStart.extents.y) return;
    _boundsStart = e.Bounds;
    FitBoundsNoMove(e.Bounds, e.Duration, e.Ease, 0);
}

void CameraManager::StaticBus_LevelComplete(EventLevelComplete&) {
    // Only the earlier move is stopped; a running size sequence goes on, since it drives a
    // different property.
    _tween.kill();
    engine::Camera* camera = _camera.get();
    LevelManager* manager = _levelManager.get();
    if (!camera || !manager || !manager->grid()) return;
    _tween = engine::tweens::moveY(camera->transform(), manager->grid()->gridBounds().center.y, FactoryRoomSort::levelCleanFadeDuration())
                 .setEase(engine::Ease::Linear)
                 .setTarget(camera->gameObject());
}

void CameraManager::FitBoundsNoMove(const engine::Bounds& bounds, float duration, engine::Ease ease, float delay) {
    engine::Camera* camera = _camera.get();
    if (!camera || !_fitRectTransform || !_rectCanvas || !_rectStart) return;
    // The old size has to be read before Fit, which overwrites it on the camera.
    const float from = camera->orthographicSize();
    _fitRectTransform->Fit(*camera, *_rectCanvas, *_rectStart, bounds, _pivotStart);
    // Fit has already applied the target size, so reading it back gives the end value of the
    // tween. Going from 5 to 8, the camera is put at 8 by Fit, then animated from 5 to 8.
    const float to = camera->orthographicSize();
    // A completion move still running would pull the camera off the position Fit just set.
    _tween.kill();
    _sequence.kill();
    _sequence = engine::tweens::sequence();
    _sequence.appendInterval(delay);
    // The lambdas hold a raw camera pointer, so the sequence must not outlive the camera.
    _sequence.append(engine::tweens::to<float>([camera] { return camera->orthographicSize(); },
                                               [camera](float size) { camera->setOrthographicSize(size); }, to, duration)
                         .startAt(from)
                         .setEase(ease));
    _sequence.setTarget(camera->gameObject());
}

}  // namespace Game::RoomSort
