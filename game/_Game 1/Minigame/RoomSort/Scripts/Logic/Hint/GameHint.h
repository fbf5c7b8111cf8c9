#pragma once
// The hint: on request, highlights the unplaced tray piece with the smallest room id and its place
// on the board.

#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "engine/core/object.h"

namespace Game::RoomSort {

class Block;
class LevelManager;

class GameHint : public engine::Component {
public:
    engine::Handle<LevelManager> _levelManager;

    // The board wrapper of the room to show, null when every piece with a place is placed.
    Block* ChooseRoom() const;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_LevelHint(EventLevelHint&);
};

}  // namespace Game::RoomSort
