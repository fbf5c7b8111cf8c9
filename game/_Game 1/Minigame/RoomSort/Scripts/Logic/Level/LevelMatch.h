#pragma once
// Listens to door conflicts and releases on the level object; reacts to neither yet.

#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventBoard.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelComponent.h"

namespace Game::RoomSort {

class LevelMatch : public LevelComponent {
protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_DoorNotMatch(EventDoorNotMatch&) {}
    void StaticBus_TouchUp(EventTouchUp&) {}
};

}  // namespace Game::RoomSort
