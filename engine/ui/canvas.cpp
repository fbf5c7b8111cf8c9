/*
 * Keeps a root screen canvas fitted to the screen or its camera's view. Canvas setters that affect
 * the fit store their value and call refresh(), which takes the scale from an enabled
 * CanvasScaler, sizes the rectangle, then places, turns and scales it. Nested canvases ask the
 * topmost enabled canvas for scale, render mode and event camera, and their own refresh() does
 * nothing. World canvases keep the transform they were given.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::setRenderMode(RenderMode mode) {
    renderMode_ = mode;
    refresh();
}

void Canvas::setWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    refresh();
}

void Canvas::setPlaneDistance(float d) {
    planeDistance_ = d;
    refresh();
}

int Canvas::sortingOrder() const {
    if (overrideSorting_) return sortingOrder_;
    Canvas* root = rootCanvas();
    return root == this ? sortingOrder_ : root->sortingOrder_;
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    return root == this ? scaleFactor_ : root->scaleFactor();
}

void Canvas::setScaleFactor(float factor) {
    scaleFactor_ = factor;
    refresh();
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
    // Climbs on past the first canvas found, so the topmost enabled ancestor wins. With none
    // above, the answer is this canvas, even a disabled one, and never null.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* canvas = componentCast<Canvas>(c.get()); canvas && canvas->alive() && canvas->enabled()) root = canvas;
    return root;
}

RenderMode Canvas::effectiveRenderMode() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->effectiveRenderMode();
    if (renderMode_ == RenderMode::ScreenSpaceCamera && !worldCamera_) return RenderMode::ScreenSpaceOverlay;
    return renderMode_;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->effectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        // Not null here: effectiveRenderMode() already turns a camera canvas without a camera into
        // an overlay.
        case RenderMode::ScreenSpaceCamera: return root->worldCamera();
        case RenderMode::WorldSpace: return root->worldCamera() ? root->worldCamera() : Camera::main();
    }
    return nullptr;
}

RectTransform* Canvas::rectTransform() const { return componentCast<RectTransform>(transform()); }

void Canvas::refresh() {
    if (!gameObject() || !isRootCanvas()) return;
    RenderMode mode = effectiveRenderMode();
    RectTransform* rt = rectTransform();
    if (mode == RenderMode::WorldSpace || !rt) return;
    Camera* cam = mode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    Rect px = cam ? cam->pixelRect() : Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Must come before the sizing below; an enabled scaler overwrites a factor given to
    // setScaleFactor().
    if (auto* scaler = getComponent<CanvasScaler>(); scaler && scaler->enabled()) scaleFactor_ = scaler->scaleFor(px.size());
    float f = scaleFactor_ > 0 ? scaleFactor_ : 1;
    Vec2 size = px.size() / f;
    if (rt->sizeDelta() != size) rt->setSizeDelta(size);

    Vec2 pivot = rt->pivot();
    Vec3 position;
    Quat rotation;
    float scale = f;
    if (cam) {
        position = cam->screenToWorldPoint({px.x + px.width * pivot.x, px.y + px.height * pivot.y, planeDistance_});
        rotation = cam->transform()->rotation();
        float visibleHeight = cam->orthographic() ? 2 * cam->orthographicSize()
                                                  : 2 * planeDistance_ * std::tan(cam->fieldOfView() * 0.5f * kDeg2Rad);
        // World units per UI unit. Orthographic size 5 shows 10 units of height; over 1000 pixels
        // at factor 2 that is 10 / 1000 * 2 = 0.02, and the rectangle, 500 units high, fills 500 *
        // 0.02 = 10.
        scale = px.height > 0 ? visibleHeight / px.height * f : f;
    } else {
        // An overlay's world space is screen pixels: pivot (0.5, 0.5) on 1920x1080 stands at (960,
        // 540).
        position = {px.width * pivot.x, px.height * pivot.y, 0};
    }
    Vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vec3{1, 1, 1};
    // Divides out the parent's scale so the world scale comes out as computed; an axis the parent
    // scales to zero is left undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    Vec3 local{div(scale, parentScale.x), div(scale, parentScale.y), div(scale, parentScale.z)};
    if (rt->position() != position) rt->setPosition(position);
    if (rt->rotation() != rotation) rt->setRotation(rotation);
    if (rt->localScale() != local) rt->setLocalScale(local);
}

void Canvas::onEnable() {
    ui::registry().canvases.push_back(this);
    Rendering::addCollector(&ui::drawCanvases);
    refresh();
}

void Canvas::onDisable() {
    auto& list = ui::registry().canvases;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float CanvasScaler::scaleFor(Vec2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float sx = screen.x / reference_.x, sy = screen.y / reference_.y;
    switch (match_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            float m = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
            // Blending the logarithms lets opposite ratios cancel: sx = 2 and sy = 0.5 at m = 0.5
            // give 2^0 = 1, where a plain average would give 1.25.
            return std::pow(2.0f, std::log2(sx) + (std::log2(sy) - std::log2(sx)) * m);
        }
        // The smaller ratio keeps the canvas at least as large as the reference on both axes: a
        // 1600x600 screen against 800x600 gives 1 and a 1600x600 canvas, while Shrink gives 2 and
        // 800x300.
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
    }
    return 1;
}

}  // namespace engine
