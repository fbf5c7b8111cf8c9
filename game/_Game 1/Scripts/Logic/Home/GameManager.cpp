/*
 * Keeps at most one mini-game alive, creating it on EventMinigamePlay and destroying it on
 * EventHomeReturn. Both handlers go through destroyRunning first, so a new pick replaces the old
 * mini-game. The handle belongs to the engine's current run instead of the manager, which lets the
 * static Minigame() answer without an instance.
 */
#include "_Game 1/Scripts/Logic/Home/GameManager.h"

#include "Korbit/Runtime/Extensions/ExtensionsGameObject.h"
#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "engine/core/log.h"

namespace Game {
namespace {

struct Running {
    engine::Handle<engine::GameObject> Minigame;
};

engine::Handle<engine::GameObject>& running() { return engine::Engine::current().perRun<Running>().Minigame; }

void destroyRunning() {
    if (auto& minigame = running()) engine::destroy(minigame.get());
    // Emptied at once, so Minigame() reports none straight after the destroy call.
    running() = nullptr;
}

}  // namespace

engine::GameObject* GameManager::Minigame() { return running().get(); }

void GameManager::OnCreated() {
    Korbit::MonoSingleton<GameManager>::OnCreated();
    Korbit::StaticBus<EventMinigamePlay>::Subscribe(this, &GameManager::StaticBus_MinigamePlay);
    Korbit::StaticBus<EventHomeReturn>::Subscribe(this, &GameManager::StaticBus_HomeReturn);
}

void GameManager::OnDestroyed() {
    Korbit::MonoSingleton<GameManager>::OnDestroyed();
    Korbit::StaticBus<EventMinigamePlay>::Unsubscribe(this, &GameManager::StaticBus_MinigamePlay);
    Korbit::StaticBus<EventHomeReturn>::Unsubscribe(this, &GameManager::StaticBus_HomeReturn);
}

void GameManager::StaticBus_MinigamePlay(EventMinigamePlay& e) {
    destroyRunning();
    // The previous mini-game is already gone here, so a pick without a template leaves nothing
    // running. Config is tested first because the second test dereferences it.
    if (!e.Config || !e.Config->Prefab) {
        engine::Log::error("Game.GameManager: the mini-game " + (e.Config ? e.Config->Name : std::string("(none)")) +
                           " has no template");
        return;
    }
    running() = Korbit::ExtensionsGameObject::Create(*e.Config->Prefab);
}

void GameManager::StaticBus_HomeReturn(EventHomeReturn&) { destroyRunning(); }

}  // namespace Game
