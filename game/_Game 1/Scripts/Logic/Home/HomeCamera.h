#pragma once
// The host menu's camera: switched off while a mini-game runs and back on at home.

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "_Game 1/Scripts/Event/EventHomeReturn.h"
#include "_Game 1/Scripts/Event/EventMinigamePlay.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

namespace Game {

class HomeCamera : public Korbit::MonoCached {
public:
    // Its own object's camera when unset.
    engine::Handle<engine::Camera> _camera;

    void StaticBus_MinigamePlay(EventMinigamePlay& e);
    void StaticBus_HomeReturn(EventHomeReturn& e);

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace Game
