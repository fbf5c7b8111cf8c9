#pragma once
// Point conversions between the world, the screen and a UI canvas, with a default canvas and
// camera found at start-up.

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace Korbit {

class UtilsGUI {
public:
    // The defaults used when a conversion gets no canvas or camera.
    static engine::RectTransform* Canvas();
    static engine::Camera* Camera();
    static void SetCanvas(engine::RectTransform* canvas);
    static void SetCamera(engine::Camera* camera);

    // Start routine: the last overlay canvas found (else the first canvas), and the main camera
    // (else any camera), for whichever default is not set.
    static void Initialize();

    static engine::Vec2 WorldToScreenPoint(engine::Vec3 worldPoint, engine::Camera* camera = nullptr);
    static engine::Vec2 WorldToAnchoredPoint(engine::Vec3 worldPoint, engine::RectTransform* canvas = nullptr,
                                             engine::Camera* camera = nullptr);
    static engine::Vec2 RectTransformToAnchoredPoint(const engine::RectTransform& rect, engine::RectTransform* canvas = nullptr);
    static engine::Vec2 ScreenToAnchoredPoint(engine::Vec2 screenPoint, engine::RectTransform* canvas = nullptr);
    static engine::Ray RectTransformToRay(const engine::RectTransform& rect, engine::Camera* camera = nullptr);
};

}  // namespace Korbit
