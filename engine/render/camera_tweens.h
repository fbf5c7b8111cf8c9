#pragma once
// Tween shortcuts on cameras; each tween has the camera as its target, so it dies with it.

#include "engine/tween/tweens.h"

namespace engine {
class Camera;
}

namespace engine::tweens {

Tween orthoSize(Camera* camera, float end, float duration);
Tween fieldOfView(Camera* camera, float endDegrees, float duration);

}  // namespace engine::tweens
