/*
 * Turns each return to the foreground into an app-open ad request and offers a separate one-time
 * request for the first open. The component registers itself as the run's instance when it awakes,
 * and VeltoAdsSdk decides whether an ad really shows.
 */
#include "VeltoSdk/VeltoSdk/Ads/VeltoAppOpenManager.h"

#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace Velto {
namespace {
struct State {
    engine::Handle<VeltoAppOpenManager> instance;
    bool needShowAppOpenFirst = true;
};
State& state() { return engine::Engine::current().perRun<State>(); }
}  // namespace

VeltoAppOpenManager* VeltoAppOpenManager::INSTANCE() { return state().instance.get(); }
bool& VeltoAppOpenManager::needShowAppOpenFirst() { return state().needShowAppOpenFirst; }

void VeltoAppOpenManager::awake() {
    state().instance = this;
    engine::dontDestroyOnLoad(gameObject());
}

void VeltoAppOpenManager::onApplicationPause(bool paused) {
    if (!paused) VeltoAdsSdk::ShowAppOpen();
}

void VeltoAppOpenManager::CheckShowAppOpenFirst() {
    engine::Log::info("CheckShowAppOpenFirst");
    bool& need = needShowAppOpenFirst();
    if (!need) return;
    // Cleared before the remote setting is read, so a first call that finds the setting off still
    // uses up the run's only chance.
    need = false;
    if (RemoteConfig::IsShowAppOpenFirst()) VeltoAdsSdk::ShowAppOpen();
}

}  // namespace Velto
