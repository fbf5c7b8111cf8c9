/*
 * Finds a camera afresh on each request and sets or tweens its field of view to the angle that
 * fits a rectangle at a distance; the lifecycle hooks run the immediate fit when _callMethod names
 * them.
 */
#include "Korbit/Runtime/Utilities/Camera/CameraPerspectiveFitView.h"

#include "Korbit/Runtime/Extensions/ExtensionsCamera.h"

namespace Korbit {

engine::Camera* CameraPerspectiveFitView::camera() const {
    if (auto* own = getComponent<engine::Camera>()) return own;
    if (auto* child = getComponentInChildren<engine::Camera>()) return child;
    return engine::Camera::main();
}

void CameraPerspectiveFitView::FitView() {
    if (engine::Camera* cam = camera())
        cam->setFieldOfView(ExtensionsCameraPerspective::FOVFitRectAtDistance(*cam, _viewSize, _distance));
}

// The target angle is worked out once, at the call, so a later change to the camera's shape is not
// followed. The tween holds a plain camera pointer and must not run after the camera is gone.
engine::Tween CameraPerspectiveFitView::FitView(engine::Vec2 viewSize, float distance, float duration, engine::Ease ease,
                                                std::function<void()> onStart, std::function<void()> onComplete) {
    engine::Camera* cam = camera();
    // Neither callback runs in this case.
    if (!cam) return {};
    float fov = ExtensionsCameraPerspective::FOVFitRectAtDistance(*cam, viewSize, distance);
    engine::Tween t = engine::tweens::to<float>([cam] { return cam->fieldOfView(); },
                                                [cam](float f) { cam->setFieldOfView(f); }, fov, duration);
    t.setEase(ease).setTarget(cam);
    if (onStart) t.onStart(std::move(onStart));
    if (onComplete) t.onComplete(std::move(onComplete));
    return t;
}

void CameraPerspectiveFitView::awake() {
    if (_callMethod == CallMethod::Awake) FitView();
}
void CameraPerspectiveFitView::start() {
    if (_callMethod == CallMethod::Start) FitView();
}
// With CallMethod::OnEnable the fit is repeated at every enable, picking up changed settings.
void CameraPerspectiveFitView::onEnable() {
    if (_callMethod == CallMethod::OnEnable) FitView();
}

}  // namespace Korbit
