#pragma once
// Static front of the routine host: start and stop routines and run an action after a wait.

#include <functional>
#include <string>

#include "Korbit/Runtime/Async/CoroutineGlobal.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace framework {

template <Build B>
class CoroutineUtility {
public:
    using Host = CoroutineGlobal<B>;

    // Starts the routine on the host. Throws engine::NullReferenceError once the app is quitting.
    static engine::RoutineHandle Start(engine::Routine routine) { return host().startRoutine(std::move(routine)); }
    // Stops a routine of the host; does nothing once the host is gone.
    static void Stop(engine::RoutineHandle routine) {
        if (Host::isDestroyed()) return;
        if (Host* h = Host::instance()) h->stopRoutine(routine);
    }
    // At the end of the current frame.
    static engine::RoutineHandle WaitForEndOfFrame(std::function<void()> action) {
        return host().StartInstruction(engine::Wait::endOfFrame(), std::move(action));
    }
    // After the next fixed step.
    static engine::RoutineHandle WaitForFixedUpdate(std::function<void()> action) {
        return host().StartInstruction(engine::Wait::fixedStep(), std::move(action));
    }
    // After that many seconds of scaled game time.
    static engine::RoutineHandle WaitForSeconds(float seconds, std::function<void()> action) {
        return host().StartInstruction(engine::Wait::seconds(seconds), std::move(action));
    }
    // After that many seconds of unscaled time.
    static engine::RoutineHandle WaitForSecondsRealtime(float seconds, std::function<void()> action) {
        return host().StartInstruction(engine::Wait::realtime(seconds), std::move(action));
    }
    // After a uniformly random scaled time between range.x and range.y, both ends included.
    static engine::RoutineHandle WaitForSecondsWithRandomInterval(engine::Vec2 range, std::function<void()> action) {
        return WaitForSeconds(engine::Random::range(range.x, range.y), std::move(action));
    }

private:
    static Host& host() {
        Host* h = Host::instance();
        if (!h) throw engine::NullReferenceError(FullNameOf<Host>() + " is gone: the app is quitting");
        return *h;
    }
};

}  // namespace framework

namespace Korbit {
using CoroutineUtility = framework::CoroutineUtility<framework::KorbitBuild>;
}
