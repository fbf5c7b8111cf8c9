#pragma once
// A frame clock for tests of the real-time loop: it moves only when told to, and at once when
// slept on, so frames run as fast as the machine allows and no test waits on the wall clock.

#include <algorithm>
#include <vector>

#include "engine/window/frame_pacer.h"

namespace testing_support {

struct SteppedClock : engine::FrameClock {
    double t = 100;
    // What each sleepUntil asked for.
    std::vector<double> sleeps;
    double now() override { return t; }
    void sleepUntil(double seconds) override {
        sleeps.push_back(seconds);
        t = std::max(t, seconds);
    }
};

}  // namespace testing_support
