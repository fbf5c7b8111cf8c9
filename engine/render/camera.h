#pragma once
// Cameras: orthographic or perspective projection and the conversions between world, viewport
// (0..1 over the camera's rect) and screen pixels (origin bottom left).

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_texture.h"

namespace engine {

// What a camera clears before it draws (the values of the designer enum).
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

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

    // Where the camera draws: null is the screen. With a target, the pixel rect, the aspect and
    // every conversion follow the target's size.
    const RenderTexturePtr& targetTexture() const { return target_; }
    void setTargetTexture(RenderTexturePtr target) { target_ = std::move(target); }
    // Object layers drawn: bit n for layer n (everything by default).
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // The colour a solid-colour (or skybox) clear fills with.
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    // Draws what the camera sees now into its target (or the screen frame without one).
    void render() const;

    // The part of the screen the camera draws to, in viewport units (0..1) and in pixels.
    Rect rect() const { return rect_; }
    void setRect(Rect r) { rect_ = r; }
    Rect pixelRect() const;
    // The pixel rect over a target of this size.
    Rect pixelRectIn(int width, int height) const;
    void setPixelRect(Rect pixels);
    int pixelWidth() const;
    int pixelHeight() const;

    // Screen and viewport points carry in z the distance along the camera's forward axis.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    // worldToViewportPoint for many points: the camera's place, turn and size read once (they must
    // not change while it is used).
    struct ViewportMapping {
        const Camera* camera = nullptr;
        Quat toLocal;
        Vec3 position;
        Vec2 half;  // orthographic: the view's half extents
        Vec3 operator()(Vec3 world) const;
    };
    ViewportMapping viewportMapping() const;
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
    RenderTexturePtr target_;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19215687f, 0.3019608f, 0.4745098f, 0};
};

}  // namespace engine
