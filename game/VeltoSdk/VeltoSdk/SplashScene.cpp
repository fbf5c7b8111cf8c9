/*
 * Starts the SDK and a timed routine together, then lets update load the next scene once both
 * completion flags are set.
 */
#include "VeltoSdk/VeltoSdk/SplashScene.h"

#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "engine/core/engine.h"

namespace Velto {

void SplashScene::start() {
    VeltoSdk::RuntimeInit();
    startRoutine(DelayToLoading(this, timeLoading));
    _initComplete = true;
}

void SplashScene::update() {
    if (!_loadingComplete || !_initComplete) return;
    // Clearing the flags keeps later frames from requesting the load again.
    _loadingComplete = false;
    _initComplete = false;
    engine::Engine::current().scenes().loadSceneAsync(NEXT_SCENE_BUILD_INDEX);
}

engine::Routine SplashScene::DelayToLoading(engine::Handle<SplashScene> self, float seconds) {
    co_await engine::Wait::seconds(seconds);
    // The component may be destroyed during the wait, so the handle is resolved again afterwards.
    if (SplashScene* splash = self.get()) splash->_loadingComplete = true;
}

}  // namespace Velto
