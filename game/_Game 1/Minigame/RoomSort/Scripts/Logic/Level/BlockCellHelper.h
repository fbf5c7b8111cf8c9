#pragma once
// Checks on single cells, and the sides where a room's walls go.

#include <vector>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockCellMaster.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockMaster.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Direction.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"

namespace Game::RoomSort {

class BlockCellHelper {
public:
    // The cell exists and is not a hole.
    static bool IsValid(const BlockCellMaster* cell);
    // The cell exists and is empty.
    static bool IsAvaiable(const BlockCellMaster* cell);
    static bool IsEmpty(const BlockCellMaster* cell);
    // The sides (Left, Right, Up, Down) whose neighbour is not a valid cell of both the stage and the room.
    static std::vector<Direction> GetBlockCornor(const LevelMaster& level, const BlockMaster& room, const BlockCellMaster& cell);
};

}  // namespace Game::RoomSort
