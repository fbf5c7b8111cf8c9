#pragma once
// The first-level tutorial: on the very first level, until a piece is placed, a hand swipes from
// the tray piece of room 2 to its place on the board.

#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "engine/core/object.h"

namespace Game {

namespace RoomSort {
class LevelManager;
}

class Tutorial : public engine::Component {
public:
    engine::Handle<RoomSort::LevelManager> _levelManager;
    float _swipeDuration = 1.25f;

    // While the first level is played and the swipe was never ended by a placement.
    static bool Applies();

protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_LevelLoadEnd(EventLevelLoadEnd&);
    void StaticBus_BlockSimulated(RoomSort::EventBlockSimulated&);
};

}  // namespace Game
