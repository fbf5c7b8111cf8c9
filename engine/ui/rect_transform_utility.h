#pragma once
// Conversions between screen points and UI rectangles, seen through a camera (null: an overlay).

#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    // The ray a screen point casts: from the camera, or straight into the screen for an overlay.
    static Ray screenPointToRay(const Camera* camera, Vec2 screenPoint);
    // Where the screen point's ray meets the rectangle's plane; false when it misses the plane.
    static bool screenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec3& worldPoint);
    // The same point in the rectangle's local space (relative to its pivot).
    static bool screenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec2& localPoint);
    static bool rectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint, const Camera* camera);
    // A world point on the screen: the camera's view of it, or its x and y for an overlay.
    static Vec2 worldToScreenPoint(const Camera* camera, Vec3 worldPoint);
};

}  // namespace engine
