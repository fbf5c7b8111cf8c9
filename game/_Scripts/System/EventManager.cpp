/*
 * Keeps one hub per engine run behind a handle and pairs each scene change with an event. A loader
 * raises its event before it requests the load, so listeners in the scene being left are called
 * first.
 */
#include "_Scripts/System/EventManager.h"

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace {

struct HubStatics {
    engine::Handle<EventManager> instance;
};

HubStatics& statics() { return engine::Engine::current().perRun<HubStatics>(); }

void loadScene(std::string_view name) { engine::Engine::current().scenes().loadScene(name); }

}  // namespace

EventManager* EventManager::instance() { return statics().instance.get(); }

void EventManager::awake() {
    auto& s = statics();
    // A hub that is gone tests as empty here, so the next scene's hub can take the slot.
    if (!s.instance) s.instance = this;
}

void EventManager::LoadingMain() {
    loadingMain.raise();
    loadScene("MainScene");
}

void EventManager::LoadingDecor() {
    loadingDecor.raise();
    loadScene("DecorScene");
}

void EventManager::LoadingDress() {
    loadingDress.raise();
    loadScene("Game");
}

void EventManager::LoadingLevel() {
    loadingLevel.raise();
    loadScene("LevelScene");
}

void EventManager::LoadingCleaner() {
    loadingCleaner.raise();
    loadScene("CleanerScene");
}

void EventManager::LoadingPuzzle() {
    loadingPuzzle.raise();
    loadScene("RoomSort");
}
