#pragma once
// A plain class with one instance, made with its parameterless constructor on first use.

#include <memory>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "engine/core/engine.h"

namespace framework {

template <Build B, class T>
class Singleton {
public:
    // The held instance, made on first use; shared so a caller's copy survives SetInstance.
    static std::shared_ptr<T> instance() {
        auto& held = statics().s_instance;
        if (!held) held = std::make_shared<T>();
        return held;
    }
    // Replaces the held instance; null clears it, so the next `instance` makes a new one.
    static void SetInstance(std::shared_ptr<T> instance) { statics().s_instance = std::move(instance); }

private:
    struct Statics {
        std::shared_ptr<T> s_instance;
    };
    static Statics& statics() { return engine::Engine::current().perRun<Statics>(); }
};

}  // namespace framework

namespace Korbit {
template <class T>
using Singleton = framework::Singleton<framework::KorbitBuild, T>;
}
