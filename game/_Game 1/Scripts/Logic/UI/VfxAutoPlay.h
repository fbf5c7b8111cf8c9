#pragma once
// A particle effect that plays each time its object is enabled and switches the object off after
// a set time of game time.

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "engine/core/handle.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"

namespace Game {

class VfxAutoPlay : public Korbit::MonoCached {
public:
    // The effect on its own object when unset.
    engine::Handle<engine::ParticleSystem> _particle;
    // Seconds of scaled time from each enabling.
    float _autoDestructDuration = 3;
    bool _disableOnDestruct = true;

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override { _tween.kill(); }

private:
    engine::Tween _tween;
};

}  // namespace Game
