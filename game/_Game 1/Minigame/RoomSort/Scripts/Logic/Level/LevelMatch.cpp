/*
 * Keeps two handlers with empty bodies on the event bus for the component's lifetime. awake
 * subscribes them and onDestroy removes the same pairs, so each new subscription here needs its
 * counterpart there.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMatch.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"

namespace Game::RoomSort {

void LevelMatch::awake() {
    Korbit::StaticBus<EventDoorNotMatch>::Subscribe(this, &LevelMatch::StaticBus_DoorNotMatch);
    Korbit::StaticBus<EventTouchUp>::Subscribe(this, &LevelMatch::StaticBus_TouchUp);
}

void LevelMatch::onDestroy() {
    Korbit::StaticBus<EventDoorNotMatch>::Unsubscribe(this, &LevelMatch::StaticBus_DoorNotMatch);
    Korbit::StaticBus<EventTouchUp>::Unsubscribe(this, &LevelMatch::StaticBus_TouchUp);
}

}  // namespace Game::RoomSort
