#pragma once
// Sets the target frame rate and the vertical-sync count when it starts.

#include "engine/core/object.h"

namespace Korbit {

class FpsUnlock : public engine::Component {
public:
    int TargetFPS = 60;
    // 0: off.
    int VSyncCount = 0;

    virtual void UpdateSettings();

protected:
    void start() override { UpdateSettings(); }
};

}  // namespace Korbit
