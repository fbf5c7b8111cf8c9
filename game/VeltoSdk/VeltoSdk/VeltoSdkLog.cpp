/*
 * Registers the component in per-run state on awake and keeps its object across scene loads; a
 * later awake replaces the registered instance.
 */
#include "VeltoSdk/VeltoSdk/VeltoSdkLog.h"

#include "engine/core/engine.h"

namespace Velto {
namespace {
struct State {
    engine::Handle<VeltoSdkLog> instance;
};
}  // namespace

VeltoSdkLog* VeltoSdkLog::INSTANCE() { return engine::Engine::current().perRun<State>().instance.get(); }

void VeltoSdkLog::awake() {
    engine::Engine::current().perRun<State>().instance = this;
    engine::dontDestroyOnLoad(gameObject());
}

}  // namespace Velto
