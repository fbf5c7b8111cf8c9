/*
 * Ties the haptic handlers to the event bus for the component's lifetime. The handlers take the
 * component as receiver, so each subscription in awake needs its matching removal in onDestroy.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Haptics/Vibration.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"

namespace Game::RoomSort {

void Vibration::awake() {
    Korbit::StaticBus<EventTouchOnBlock>::Subscribe(this, &Vibration::StaticBus_TouchOnBlock);
    Korbit::StaticBus<EventBlockDropOnGrid>::Subscribe(this, &Vibration::StaticBus_BlockDropOnGrid);
}

void Vibration::onDestroy() {
    Korbit::StaticBus<EventTouchOnBlock>::Unsubscribe(this, &Vibration::StaticBus_TouchOnBlock);
    Korbit::StaticBus<EventBlockDropOnGrid>::Unsubscribe(this, &Vibration::StaticBus_BlockDropOnGrid);
}

}  // namespace Game::RoomSort
