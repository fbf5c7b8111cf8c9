#pragma once
// Keeps a canvas object on the camera's position, after every frame.

#include "Korbit/Runtime/Mono/MonoCached.h"

namespace Game {

class UICanvasFitCamera : public Korbit::MonoCached {
public:
    engine::Handle<engine::Transform> _transformCamera;

protected:
    void lateUpdate() override {
        if (auto* camera = _transformCamera.get()) transformCached()->setPosition(camera->position());
    }
};

}  // namespace Game
