#pragma once
// Destroys (or only deactivates) its object a set time after it is enabled, in unscaled time.

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "engine/core/event.h"
#include "engine/tween/tweens.h"

namespace Korbit {

class AutoDestructObject : public MonoCached {
public:
    float _delay = 0;
    bool _deactiveOnly = false;
    engine::Event<> eventDestruct;

    // Deactivates or destroys the object, then raises eventDestruct.
    void Destruct();

protected:
    void onEnable() override;
    void onDisable() override { _tween.kill(); }

private:
    engine::Tween _tween;
};

}  // namespace Korbit
