#pragma once
// An incremental Halton point generator in bases 2, 3 and 5, one coordinate per axis in [0, 1).

#include <cstdint>

#include "engine/core/math.h"

namespace Korbit {

class UtilsHaltonSequence {
public:
    // The current point; starts at (0, 0, 0).
    static engine::Vec3 currentPosition();
    // Advances every counter and the coordinates of the axes that are on; returns the base-2 counter.
    static std::int64_t Increment(bool useX, bool useY, bool useZ);
    static void Reset();

private:
    struct State {
        engine::Vec3 currentPosition;
        std::int64_t _base2 = 0, _base3 = 0, _base5 = 0;
    };
    static State& state();
};

}  // namespace Korbit
