#pragma once
// The gameplay camera controller: frames the level on the start rectangle when asked, rises or
// falls to the board's centre when the level is complete.

#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventCamera.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Camera/CameraFitRectTransform.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace Game::RoomSort {

class LevelManager;

class CameraManager : public engine::Component {
public:
    // The final position and size are set at once; the size then tweens from the old one.
    void FitBoundsNoMove(const engine::Bounds& bounds, float duration, engine::Ease ease, float delay);

    const engine::Bounds& boundsStart() const { return _boundsStart; }

    engine::Handle<engine::Camera> _camera;
    engine::Handle<LevelManager> _levelManager;
    engine::Handle<engine::RectTransform> _rectCanvas;
    engine::Handle<engine::RectTransform> _rectStart;
    engine::Vec2 _pivotStart{0.5f, 0.5f};

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void StaticBus_CameraFitBounds(EventCameraFitBounds& e);
    void StaticBus_CameraReconcilation(EventCameraReconcilation& e);
    void StaticBus_LevelComplete(EventLevelComplete&);

    engine::Bounds _boundsStart;
    engine::Sequence _sequence;
    engine::Tween _tween;
    engine::Handle<CameraFitRectTransform> _fitRectTransform;
};

}  // namespace Game::RoomSort
