#pragma once
// The puzzle's own events: stage placement, piece touches and drops, door checks and sounds.

#include "Korbit/Runtime/Patterns/EventBus/IEvent.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Coordinate.h"

namespace Game::RoomSort {

class Block;

// A stage has slid into place (or was built in place).
struct EventLevelStageFitView : Korbit::IEvent {};
// A stage is in place and may be played.
struct EventLevelReadyToPlay : Korbit::IEvent {};
// A stage starts sliding in.
struct EventLevelStageTransition : Korbit::IEvent {
    float duration = 0;
};
// The stage-complete overlay has ended: the level moves on.
struct EventLevelStageNext : Korbit::IEvent {};
// The hint chose a room; every block of that room reacts.
struct EventBlockHighlight : Korbit::IEvent {
    Game::RoomSort::Block* Block = nullptr;
};
// A piece was picked up.
struct EventTouchOnBlock : Korbit::IEvent {
    Game::RoomSort::Block* Block = nullptr;
};
// The held piece moved with the finger.
struct EventBlockDragging : Korbit::IEvent {};

// A door of the held piece fits (or conflicts) with the board cell at GridCoord.
struct EventDoorMatch : Korbit::IEvent {
    EventDoorMatch() = default;
    explicit EventDoorMatch(Coordinate blockCoord) : BlockCoord(blockCoord) {}
    EventDoorMatch(Coordinate gridCoord, Coordinate blockCoord) : GridCoord(gridCoord), BlockCoord(blockCoord) {}
    Coordinate GridCoord{-1, -1};
    Coordinate BlockCoord;
};
struct EventDoorNotMatch : Korbit::IEvent {
    EventDoorNotMatch() = default;
    explicit EventDoorNotMatch(Coordinate blockCoord) : BlockCoord(blockCoord) {}
    EventDoorNotMatch(Coordinate gridCoord, Coordinate blockCoord) : GridCoord(gridCoord), BlockCoord(blockCoord) {}
    Coordinate GridCoord{-1, -1};
    Coordinate BlockCoord;
};

// A piece wrote its cells into the occupancy copy.
struct EventBlockSimulated : Korbit::IEvent {};
// A piece snapped onto the board.
struct EventBlockDropOnGrid : Korbit::IEvent {};
struct EventAudioLevelStageComplete : Korbit::IEvent {};
struct EventAudioLevelComplete : Korbit::IEvent {};

}  // namespace Game::RoomSort
