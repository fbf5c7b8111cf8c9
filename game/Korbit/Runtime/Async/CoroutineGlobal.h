#pragma once
// The persistent host on which the framework's delayed routines run.

#include <functional>

#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "engine/core/routine.h"

namespace framework {

template <Build B>
class CoroutineGlobal : public MonoSingleton<B, CoroutineGlobal<B>> {
public:
    static std::string_view FullName() {
        static const std::string name = QualifiedName<B>("CoroutineGlobal");
        return name;
    }

    // Starts a routine on the host that waits for the instruction once, then runs the action once.
    engine::RoutineHandle StartInstruction(engine::Wait instruction, std::function<void()> action) {
        return this->startRoutine(WaitThen(std::move(instruction), std::move(action)));
    }

private:
    static engine::Routine WaitThen(engine::Wait instruction, std::function<void()> action) {
        co_await std::move(instruction);
        action();
    }
};

}  // namespace framework

namespace Korbit {
using CoroutineGlobal = framework::CoroutineGlobal<framework::KorbitBuild>;
}
