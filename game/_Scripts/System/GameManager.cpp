/*
 * Publishes the newest manager of the run and seeds the progress keys in the preferences.
 */
#include "_Scripts/System/GameManager.h"

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/store/prefs.h"

namespace {

struct GameManagerStatics {
    engine::Handle<GameManager> instance;
};

GameManagerStatics& statics() { return engine::Engine::current().perRun<GameManagerStatics>(); }

}  // namespace

GameManager* GameManager::instance() { return statics().instance.get(); }

void GameManager::awake() {
    statics().instance = this;
    // A key that already exists keeps its value, so stored progress survives every later awake.
    for (std::string_view key : {"Open Room", "Start Building", "Dialogue"})
        if (!engine::Prefs::hasKey(key)) engine::Prefs::setInt(key, 0);
}
