#pragma once
// One room of a stage: its id, its label and its cells in the order they were grouped.

#include <unordered_map>
#include <vector>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockCellMaster.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockName.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Coordinate.h"

namespace Game::RoomSort {

class BlockMaster {
public:
    // Appends the cell; a cell at a coordinate already held keeps the earlier entry in the map.
    void Add(BlockCellMaster* cell);
    // The room's cell at (i, j), or null.
    BlockCellMaster* TryGetCellByCoord(int i, int j) const;
    // Clears the coordinate map only.
    void Clean();

    int ID = 0;
    // The label record of the stage, or null when the stage names none for this id.
    const Game::RoomSort::BlockName* BlockName = nullptr;
    // Cells of the same stage (not owned).
    std::vector<BlockCellMaster*> Cells;
    std::unordered_map<Coordinate, BlockCellMaster*> CellByCoord;
};

}  // namespace Game::RoomSort
