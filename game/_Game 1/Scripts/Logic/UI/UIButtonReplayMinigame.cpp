/*
 * Runs the base click handling, then posts EventLevelReplay without data; the replay itself is
 * left to the event's subscribers.
 */
#include "_Game 1/Scripts/Logic/UI/UIButtonReplayMinigame.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"

namespace Game {

void UIButtonReplayMinigame::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    Korbit::StaticBus<EventLevelReplay>::Post();
}

}  // namespace Game
