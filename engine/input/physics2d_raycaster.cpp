/*
 * Turns a screen point into pointer hits: casts a ray through the camera on the same object and
 * appends one result per 2D collider met. While enabled it is registered with the event system.
 * Nothing is appended, and earlier entries in the list stay, when the camera is absent or disabled
 * or the point is outside its pixel rectangle.
 */
#include "engine/input/physics2d_raycaster.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

void Physics2DRaycaster::onEnable() { EventSystem::current().registerRaycaster(this); }
void Physics2DRaycaster::onDisable() { EventSystem::current().unregisterRaycaster(this); }

void Physics2DRaycaster::raycast(Vec2 screenPosition, std::vector<RaycastResult>& out) {
    Camera* camera = getComponent<Camera>();
    if (!camera || !camera->isActiveAndEnabled()) return;
    if (!camera->pixelRect().contains(screenPosition)) return;
    Ray ray = camera->screenPointToRay({screenPosition.x, screenPosition.y, 0});
    // The ray spans the space between the clip planes, measured along the camera's forward axis.
    float along = std::fabs(Vec3::dot(ray.direction, camera->transform()->forward()));
    // A slanted ray needs more length to reach the far plane: with planes 10 apart and along = 0.5
    // it is 20. A ray nearly at right angles to forward uses 1 instead, which avoids dividing by
    // almost zero.
    float distance = (camera->farClipPlane() - camera->nearClipPlane()) / (along > 1e-6f ? along : 1.0f);
    for (const RaycastHit2D& hit : Physics2D::getRayIntersectionAll(ray, distance, eventMask_)) {
        RaycastResult r;
        r.object = hit.collider->gameObject();
        r.camera = camera;
        r.worldPosition = ray.getPoint(hit.distance);
        if (Renderer* renderer = r.object->getComponent<Renderer>()) {
            r.sortingLayer = renderer->sortingLayerValue();
            r.sortingOrder = renderer->sortingOrder();
        }
        r.distance = hit.distance;
        r.raycasterPriority = priority();
        out.push_back(r);
    }
}

}  // namespace engine
