/*
 * Each function builds a float tween from a getter and a setter lambda that hold the raw camera
 * pointer, which setTarget ties to the camera's lifetime.
 */
#include "engine/render/camera_tweens.h"

#include "engine/render/camera.h"

namespace engine::tweens {

Tween orthoSize(Camera* c, float end, float duration) {
    return to<float>([c] { return c->orthographicSize(); }, [c](float s) { c->setOrthographicSize(s); }, end, duration)
        .setTarget(c);
}

Tween fieldOfView(Camera* c, float end, float duration) {
    return to<float>([c] { return c->fieldOfView(); }, [c](float f) { c->setFieldOfView(f); }, end, duration).setTarget(c);
}

}  // namespace engine::tweens
