#pragma once
// Base of the parts of the level object (board, tray, pre-layout, match): reaches the level
// manager on the same object.

#include "Korbit/Runtime/Mono/MonoCached.h"

namespace Game::RoomSort {

class LevelManager;

class LevelComponent : public Korbit::MonoCached {
public:
    // The manager on the same object, looked up on first use; null when there is none.
    LevelManager* levelManager();

private:
    engine::Handle<LevelManager> _manager;
};

}  // namespace Game::RoomSort
