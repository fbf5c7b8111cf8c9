/*
 * Converts points by way of the screen: world positions and rectangles first become screen points,
 * which then turn into local points of a canvas or into a ray. A null canvas or camera argument
 * falls back to the default in State, which is kept per engine run and filled by Initialize or the
 * setters. Initialize searches the scene, so the canvases and cameras must exist before it runs.
 */
#include "Korbit/Runtime/Utilities/UI/UtilsGUI.h"

#include "Korbit/Runtime/Extensions/ExtensionsRectTransform.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"

namespace Korbit {
namespace {
struct State {
    engine::Handle<engine::RectTransform> canvas;
    engine::Handle<engine::Camera> camera;
};
State& state() { return engine::Engine::current().perRun<State>(); }

engine::RectTransform* canvasOr(engine::RectTransform* canvas) { return canvas ? canvas : UtilsGUI::Canvas(); }
engine::Camera* cameraOr(engine::Camera* camera) { return camera ? camera : UtilsGUI::Camera(); }
// The camera a canvas sees screen points through (none for an overlay).
const engine::Camera* eventCameraOf(const engine::RectTransform* canvas) {
    // Looks only on the object itself; a rectangle without a Canvas component gets null, as an
    // overlay does.
    auto* c = canvas ? canvas->gameObject()->getComponent<engine::Canvas>() : nullptr;
    return c ? c->eventCamera() : nullptr;
}
}  // namespace

engine::RectTransform* UtilsGUI::Canvas() { return state().canvas.get(); }
engine::Camera* UtilsGUI::Camera() { return state().camera.get(); }
void UtilsGUI::SetCanvas(engine::RectTransform* canvas) { state().canvas = canvas; }
void UtilsGUI::SetCamera(engine::Camera* camera) { state().camera = camera; }

void UtilsGUI::Initialize() {
    if (!Canvas()) {
        auto canvases = engine::findObjectsOfType<engine::Canvas>();
        // The loop does not stop at a match, so a later overlay canvas replaces an earlier one.
        for (engine::Canvas* c : canvases)
            if (c->renderMode() == engine::RenderMode::ScreenSpaceOverlay) SetCanvas(c->rectTransform());
        if (!Canvas() && !canvases.empty()) SetCanvas(canvases.front()->rectTransform());
    }
    if (!Camera()) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) cam = engine::findObjectOfType<engine::Camera>();
        SetCamera(cam);
    }
}

engine::Vec2 UtilsGUI::WorldToScreenPoint(engine::Vec3 worldPoint, engine::Camera* camera) {
    return engine::RectTransformUtility::worldToScreenPoint(cameraOr(camera), worldPoint);
}

engine::Vec2 UtilsGUI::ScreenToAnchoredPoint(engine::Vec2 screenPoint, engine::RectTransform* canvas) {
    engine::RectTransform* target = canvasOr(canvas);
    engine::Vec2 local{};
    // The event camera comes from the target canvas, whichever camera projected the point to the
    // screen. With no canvas given or set, the result stays (0, 0).
    if (target) engine::RectTransformUtility::screenPointToLocalPointInRectangle(target, screenPoint, eventCameraOf(target), local);
    return local;
}

engine::Vec2 UtilsGUI::WorldToAnchoredPoint(engine::Vec3 worldPoint, engine::RectTransform* canvas, engine::Camera* camera) {
    // The camera argument serves only the first step, from world to screen.
    return ScreenToAnchoredPoint(WorldToScreenPoint(worldPoint, camera), canvas);
}

engine::Vec2 UtilsGUI::RectTransformToAnchoredPoint(const engine::RectTransform& rect, engine::RectTransform* canvas) {
    return ScreenToAnchoredPoint(ExtensionsRectTransform::ToScreen(rect), canvas);
}

engine::Ray UtilsGUI::RectTransformToRay(const engine::RectTransform& rect, engine::Camera* camera) {
    return engine::RectTransformUtility::screenPointToRay(cameraOr(camera), ExtensionsRectTransform::ToScreen(rect));
}

}  // namespace Korbit
