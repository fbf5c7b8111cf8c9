/*
 * Turns a screen point into a ray, meets it with the rectangle's plane and carries the hit into
 * local space, where the containment test compares it with the edges. Each step builds on the one
 * before and passes a failure on as false, without writing the caller's result. With no camera,
 * screen and world x and y are the same.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

Ray RectTransformUtility::screenPointToRay(const Camera* camera, Vec2 p) {
    if (camera) return camera->screenPointToRay(Vec3{p.x, p.y, 0});
    Ray r;
    r.origin = {p.x, p.y, -100};
    r.direction = {0, 0, 1};
    return r;
}

bool RectTransformUtility::screenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 p, const Camera* camera,
                                                              Vec3& world) {
    if (!rect) return false;
    Ray ray = screenPointToRay(camera, p);
    Affine m = rect->localToWorld();
    // The rectangle's own x and y axes span its plane; the length of their cross product cancels
    // out in t.
    Vec3 normal = Quat::cross(m.c0, m.c1);
    float denom = Vec3::dot(normal, ray.direction);
    // Near zero when the ray runs along the plane or a zero scale flattens the rectangle.
    if (std::fabs(denom) < 1e-12f) return false;
    float t = Vec3::dot(normal, m.t - ray.origin) / denom;
    if (camera && t < 0) return false;  // the plane is behind the camera
    world = ray.getPoint(t);
    return true;
}

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 p, const Camera* camera,
                                                              Vec2& local) {
    Vec3 world;
    if (!screenPointToWorldPointInRectangle(rect, p, camera, world)) return false;
    Vec3 l = rect->inverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform* rect, Vec2 p, const Camera* camera) {
    Vec2 local;
    if (!screenPointToLocalPointInRectangle(rect, p, camera, local)) return false;
    Rect r = rect->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vec2 RectTransformUtility::worldToScreenPoint(const Camera* camera, Vec3 world) {
    if (!camera) return {world.x, world.y};
    Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
