/*
 * Updates the last point in place: each step adds one to a counter per base and adjusts a
 * coordinate only for the digits that change. Point and counters are kept per engine run, so all
 * callers share one sequence.
 */
#include "Korbit/Runtime/Utilities/UtilsHaltonSequence.h"

#include "engine/core/engine.h"

namespace Korbit {

UtilsHaltonSequence::State& UtilsHaltonSequence::state() { return engine::Engine::current().perRun<State>(); }

engine::Vec3 UtilsHaltonSequence::currentPosition() { return state().currentPosition; }

void UtilsHaltonSequence::Reset() { state() = State{}; }

std::int64_t UtilsHaltonSequence::Increment(bool useX, bool useY, bool useZ) {
    State& st = state();
    engine::Vec3& p = st.currentPosition;

    std::int64_t old = st._base2;
    ++st._base2;
    if (useX) {
        // The set bits of diff mark the changing digits: for old = 1 it is 3, so x loses 0.5 and
        // gains 0.25.
        std::int64_t diff = old ^ (old + 1);
        float s = 0.5f;
        for (;;) {
            if ((old & 1) == 1) p.x -= s;
            else p.x += s;
            if (diff <= 1) break;
            diff >>= 1;
            old >>= 1;
            s *= 0.5f;
        }
    }

    // The base-3 counter keeps one digit in each 2-bit group.
    ++st._base3;
    if (useY) {
        std::int64_t mask = 3, add = 1;
        float s = 1.0f / 3.0f;
        // A digit that reaches 3 carries: after y = 2/3 the counter goes from 3 to 4, and y
        // becomes 1/9.
        while ((st._base3 & mask) == mask) {
            st._base3 += add;
            p.y -= 2 * s;
            mask <<= 2;
            add <<= 2;
            s /= 3.0f;
        }
        p.y += s;
    }

    // The base-5 counter keeps one digit in each 3-bit group.
    ++st._base5;
    if (useZ) {
        std::int64_t mask = 7, match = 5, add = 3;
        float s = 0.2f;
        // A digit that reaches 5 needs 3 more to spill into the next group: 5 + 3 = 8, and z goes
        // from 0.8 to 0.04.
        while ((st._base5 & mask) == match) {
            st._base5 += add;
            p.z -= 4 * s;
            mask <<= 3;
            match <<= 3;
            add <<= 3;
            s /= 5.0f;
        }
        p.z += s;
    }
    return st._base2;
}

}  // namespace Korbit
