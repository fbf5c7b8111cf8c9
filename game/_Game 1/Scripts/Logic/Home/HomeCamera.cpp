/*
 * Switches the menu camera's object off while a mini-game runs and on again when the player
 * returns.
 */
#include "_Game 1/Scripts/Logic/Home/HomeCamera.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"

namespace Game {

void HomeCamera::awake() {
    // What the editor's validation step fills in.
    if (!_camera) _camera = getComponent<engine::Camera>();
    // Subscribed from awake to onDestroy rather than while enabled: the play handler deactivates
    // this very object, and it must still receive EventHomeReturn to wake up again.
    Korbit::StaticBus<EventHomeReturn>::Subscribe(this, &HomeCamera::StaticBus_HomeReturn);
    Korbit::StaticBus<EventMinigamePlay>::Subscribe(this, &HomeCamera::StaticBus_MinigamePlay);
}

void HomeCamera::onDestroy() {
    Korbit::StaticBus<EventHomeReturn>::Unsubscribe(this, &HomeCamera::StaticBus_HomeReturn);
    Korbit::StaticBus<EventMinigamePlay>::Unsubscribe(this, &HomeCamera::StaticBus_MinigamePlay);
}

void HomeCamera::StaticBus_MinigamePlay(EventMinigamePlay&) { gameObjectCached()->setActive(false); }

void HomeCamera::StaticBus_HomeReturn(EventHomeReturn&) { gameObjectCached()->setActive(true); }

}  // namespace Game
