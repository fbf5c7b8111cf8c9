#pragma once
// Sizes and places an orthographic camera so a world box shows inside the part of the screen that
// a UI rectangle covers, at once or animated.

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace Korbit {

class CameraOrthographicFitRectTransform : public MonoCached {
public:
    // fitPivot (0..1 per axis) says which side of the target the box leans to when it has room.
    void Fit(engine::Camera& camera, const engine::RectTransform& canvasRect, const engine::RectTransform& targetRect,
             const engine::Bounds& bounds, engine::Vec2 fitPivot);
    // The same, with the camera moving and resizing from where it was over the duration.
    void Fit(engine::Camera& camera, const engine::RectTransform& canvasRect, const engine::RectTransform& targetRect,
             const engine::Bounds& bounds, engine::Vec2 fitPivot, float duration, engine::Ease ease);

protected:
    void onDestroy() override { _sequence.kill(); }

private:
    engine::Sequence _sequence;
};

}  // namespace Korbit
