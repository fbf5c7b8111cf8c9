/*
 * Switches _root on and off in answer to two bus events, subscribed in awake and dropped in
 * onDestroy.
 */
#include "_Game 1/Scripts/Logic/UI/UIGameplay.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "engine/core/log.h"

namespace Game {

void UIGameplay::awake() {
    Korbit::StaticBus<EventMinigamePlay>::Subscribe(this, &UIGameplay::StaticBus_MinigamePlay);
    Korbit::StaticBus<EventHomeReturn>::Subscribe(this, &UIGameplay::StaticBus_HomeReturn);
}

// Mirrors awake: a subscription added there needs its Unsubscribe here, with the same object and
// method.
void UIGameplay::onDestroy() {
    Korbit::StaticBus<EventMinigamePlay>::Unsubscribe(this, &UIGameplay::StaticBus_MinigamePlay);
    Korbit::StaticBus<EventHomeReturn>::Unsubscribe(this, &UIGameplay::StaticBus_HomeReturn);
}

void UIGameplay::StaticBus_MinigamePlay(EventMinigamePlay&) {
    engine::Log::error("here");
    if (_root) _root->setActive(true);
}

void UIGameplay::StaticBus_HomeReturn(EventHomeReturn&) {
    // A repeated event just sets the same state again.
    if (_root) _root->setActive(false);
}

}  // namespace Game
