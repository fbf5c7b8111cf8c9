#pragma once
// The puzzle scene's gameplay camera, set by the camera controller when it is enabled.

#include "engine/core/handle.h"
#include "engine/render/camera.h"

namespace Game {

class GameStatic {
public:
    // Reads null once that camera is destroyed.
    static engine::Handle<engine::Camera>& Camera();
};

}  // namespace Game
