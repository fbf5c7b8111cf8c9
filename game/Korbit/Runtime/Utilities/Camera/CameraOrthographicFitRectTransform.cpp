/*
 * Solves for an orthographic camera's size and then its position, using the ratio between a target
 * rectangle and the canvas around it. The animated overload runs the immediate one to learn the
 * end state, then tweens there from the values it read beforehand. Neither changes the camera's z.
 */
#include "Korbit/Runtime/Utilities/Camera/CameraOrthographicFitRectTransform.h"

#include "Korbit/Runtime/Extensions/ExtensionsCamera.h"

namespace Korbit {
namespace {
struct Box {
    engine::Vec2 size, centre;
};
// Takes corner 0 as bottom left and corner 2 as top right, so the size holds only for an unrotated
// rectangle. Fit divides by it, so neither side may be zero.
Box worldBox(const engine::RectTransform& rect) {
    auto corners = rect.getWorldCorners();
    engine::Vec2 bl = corners[0], tr = corners[2];
    return {tr - bl, (bl + tr) * 0.5f};
}
}  // namespace

void CameraOrthographicFitRectTransform::Fit(engine::Camera& camera, const engine::RectTransform& canvasRect,
                                             const engine::RectTransform& targetRect, const engine::Bounds& bounds,
                                             engine::Vec2 fitPivot) {
    namespace Ortho = ExtensionsCameraOrthographic;
    Box c = worldBox(canvasRect), t = worldBox(targetRect);
    engine::Vec2 boundsSize = bounds.size();
    // Width is fitted first: a 4 x 6 box, a 1000 x 2000 canvas and a 500 x 500 target give a view
    // 4 * 1000 / 500 = 8 wide.
    Ortho::SetWidth(camera, boundsSize.x * c.size.x / t.size.x);
    float neededHeight = boundsSize.y * c.size.y / t.size.y;
    // The size can only grow here, so the width still fits. In the example 6 * 2000 / 500 = 24
    // exceeds the 16 that an aspect of 0.5 gives, so the size becomes 12, half the height.
    if (neededHeight > Ortho::GetHeight(camera)) camera.setOrthographicSize(neededHeight / 2);

    engine::Vec2 view{Ortho::GetWidth(camera), Ortho::GetHeight(camera)};
    engine::Vec2 o = fitPivot - engine::Vec2{0.5f, 0.5f};
    engine::Vec2 offset = engine::Vec2::scale({(t.centre.x - c.centre.x) / c.size.x, (t.centre.y - c.centre.y) / c.size.y}, view);
    // Each axis uses its own target-to-canvas ratio.
    engine::Vec2 shown = engine::Vec2::scale({t.size.x / c.size.x, t.size.y / c.size.y}, view);
    // In the example the target now shows 6 x 6 units. A fitPivot.x of 0 moves the camera by -0.5
    // * (4 - 6) = 1 to the right, which lines up the left edges of box and target.
    engine::Vec2 xy = engine::Vec2(bounds.center) - offset + engine::Vec2::scale(o, boundsSize - shown);
    engine::Vec3 p = camera.transform()->position();
    camera.transform()->setPosition({xy.x, xy.y, p.z});
}

void CameraOrthographicFitRectTransform::Fit(engine::Camera& camera, const engine::RectTransform& canvasRect,
                                             const engine::RectTransform& targetRect, const engine::Bounds& bounds,
                                             engine::Vec2 fitPivot, float duration, engine::Ease ease) {
    // Must be read before the immediate Fit below overwrites both values.
    float fromSize = camera.orthographicSize();
    engine::Vec3 fromPosition = camera.transform()->position();
    Fit(camera, canvasRect, targetRect, bounds, fitPivot);
    float toSize = camera.orthographicSize();
    engine::Vec3 toPosition = camera.transform()->position();
    // An earlier animation would go on writing size and position against the new one.
    _sequence.kill();
    engine::Camera* cam = &camera;
    engine::Transform* t = camera.transform();
    _sequence = engine::tweens::sequence();
    _sequence.join(engine::tweens::to<engine::Vec3>([t] { return t->position(); }, [t](engine::Vec3 v) { t->setPosition(v); },
                                                    toPosition, duration)
                       .startAt(fromPosition)
                       .setEase(ease));
    _sequence.join(engine::tweens::to<float>([cam] { return cam->orthographicSize(); },
                                             [cam](float s) { cam->setOrthographicSize(s); }, toSize, duration)
                       .startAt(fromSize)
                       .setEase(ease));
    _sequence.setTarget(cam);
}

}  // namespace Korbit
