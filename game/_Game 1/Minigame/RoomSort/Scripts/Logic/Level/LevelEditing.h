#pragma once
// Holders for the level editor: a stage being edited, and markers on pieces and doors.

#include <memory>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"
#include "engine/core/object.h"

namespace Game {

class LevelEditing : public engine::Component {
public:
    std::unique_ptr<RoomSort::LevelMaster> levelMaster;
};

class BlockEditing : public engine::Component {};

class BlockDoorEditing : public engine::Component {};

}  // namespace Game
