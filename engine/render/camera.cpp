/*
 * Converts points between world, viewport and screen space and tracks the run's enabled cameras. A
 * world point is turned into camera space and divided by the half extents of the view at its
 * depth; the viewport then maps to pixels through the clamped rectangle on the render target or
 * the screen. The way back undoes these steps, and rays are built on it. Through all of them z
 * carries the depth in front of the camera.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/core/engine.h"
#include "engine/render/rendering.h"

namespace engine {

namespace {

// The enabled cameras of this run, kept so main() does not walk every component.
struct CameraRegistry {
    std::vector<Handle<Camera>> enabled;
};

CameraRegistry& registry() { return Engine::current().perRun<CameraRegistry>(); }

// Keeps a point exactly on the camera plane from dividing by zero.
float safeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0 ? -kMin : kMin;
}

}  // namespace

Camera* Camera::main() {
    Camera* best = nullptr;
    for (const Handle<Camera>& h : registry().enabled)
        if (Camera* c = h.get(); c && c->isActiveAndEnabled() && c->gameObject()->compareTag("MainCamera"))
            if (!best || c->instanceId() < best->instanceId()) best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (const Handle<Camera>& h : registry().enabled)
        if (Camera* c = h.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    // Ties in depth fall back to the instance id, because the registry order changes whenever a
    // camera is switched off and on.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth() != b->depth() ? a->depth() < b->depth() : a->instanceId() < b->instanceId();
    });
    return out;
}

void Camera::onEnable() { registry().enabled.push_back(this); }

void Camera::onDisable() {
    auto& list = registry().enabled;
    // Handles whose camera is gone are dropped in the same pass, so they do not pile up.
    std::erase_if(list, [this](const Handle<Camera>& h) { return h.is(this) || !h; });
}

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    Rect px = pixelRect();
    return px.height > 0 ? px.width / px.height : 1.0f;
}

Rect Camera::pixelRect() const {
    if (target_) return pixelRectIn(target_->width(), target_->height());
    return pixelRectIn(Screen::width(), Screen::height());
}

Rect Camera::pixelRectIn(int width, int height) const {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // The viewport is kept inside the target.
    float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f), y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f);
    // Clamping the edges rather than the size crops an overhanging viewport: x 0.5 with width 1 on
    // a 200 pixel wide target gives 100 pixels starting at 100.
    float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

void Camera::render() const {
    if (target_) Rendering::renderCamera(*this, *target_, target_->stencil());
    else {
        std::vector<std::uint8_t> stencil;
        Rendering::renderCamera(*this, Rendering::screenFrame(), stencil);
    }
}

void Camera::setPixelRect(Rect pixels) {
    float w = static_cast<float>(target_ ? target_->width() : Screen::width());
    float h = static_cast<float>(target_ ? target_->height() : Screen::height());
    if (w <= 0 || h <= 0) return;
    rect_ = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

Vec2 Camera::halfExtentsAt(float distance) const {
    // Only perspective depends on distance: a 90 degree field of view at distance 10 gives a half
    // height of 10.
    float halfHeight = orthographic_ ? orthographicSize_ : distance * std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const { return viewportMapping()(world); }

Camera::ViewportMapping Camera::viewportMapping() const {
    Transform* t = transform();
    // Orthographic extents are the same at every depth and are worked out once here; perspective
    // ones are left at zero and computed for each point.
    return {this, t->rotation().inverse(), t->position(), orthographic_ ? halfExtentsAt(1.0f) : Vec2{}};
}

Vec3 Camera::ViewportMapping::operator()(Vec3 world) const {
    Vec3 local = toLocal * (world - position);
    // Behind a perspective camera the depth and with it the extents are negative, which mirrors x
    // and y; only the sign of the returned z tells such a point apart.
    Vec2 h = camera->orthographic_ ? half : camera->halfExtentsAt(safeDepth(local.z));
    if (h.x == 0 || h.y == 0) return {0.5f, 0.5f, local.z};
    return {local.x / h.x * 0.5f + 0.5f, local.y / h.y * 0.5f + 0.5f, local.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    // In perspective a viewport z of 0 has zero extents, so every x and y lands on the camera's
    // position.
    Vec2 half = halfExtentsAt(viewport.z);
    Vec3 local{(viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y, viewport.z};
    Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    Rect px = pixelRect();
    if (px.width <= 0 || px.height <= 0) return {0, 0, screen.z};
    return {(screen.x - px.x) / px.width, (screen.y - px.y) / px.height, screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    Rect px = pixelRect();
    return {px.x + viewport.x * px.width, px.y + viewport.y * px.height, viewport.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Ray Camera::screenPointToRay(Vec3 screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

Ray Camera::viewportPointToRay(Vec3 viewport) const {
    Vec3 origin = viewportToWorldPoint({viewport.x, viewport.y, near_});
    if (orthographic_) return {origin, transform()->forward().normalized()};
    Vec3 dir = (origin - transform()->position()).normalized();
    // With the near plane at 0 a perspective origin coincides with the camera and leaves no
    // direction, so the forward axis stands in.
    return {origin, dir.sqrLength() > 0 ? dir : transform()->forward().normalized()};
}

}  // namespace engine
