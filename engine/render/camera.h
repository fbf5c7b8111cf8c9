#pragma once
// Cameras: orthographic or perspective projection and the conversions between world, viewport
// (0..1 over the camera's rect) and screen pixels (origin bottom left).

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// A camera looks along its transform's forward (+z) axis, with its up axis as screen up.
class Camera : public Component {
public:
    // The first enabled camera, in creation order, on an active object tagged "MainCamera".
    static Camera* main();
    // Every enabled camera on an active object, by depth, then creation order.
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the visible height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Width over height; follows the pixel rect until set, and again after resetAspect().
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void resetAspect() { aspect_ = 0; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) { far_ = d; }
    // Drawing order among cameras: higher draws later (on top).
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }

    // The part of the screen the camera draws to, in viewport units (0..1) and in pixels.
    Rect rect() const { return rect_; }
    void setRect(Rect r) { rect_ = r; }
    Rect pixelRect() const;
    void setPixelRect(Rect pixels);
    int pixelWidth() const;
    int pixelHeight() const;

    // Screen and viewport points carry in z the distance along the camera's forward axis.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    // A ray from the near plane through the point: along forward when orthographic, from the
    // camera's position outward when perspective.
    Ray screenPointToRay(Vec3 screen) const;
    Ray viewportPointToRay(Vec3 viewport) const;

    void onEnable() override;
    void onDisable() override;

private:
    Vec2 halfExtentsAt(float distance) const;

    bool orthographic_ = true;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float aspect_ = 0;
    float near_ = 0.3f;
    float far_ = 1000;
    float depth_ = 0;
    Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
