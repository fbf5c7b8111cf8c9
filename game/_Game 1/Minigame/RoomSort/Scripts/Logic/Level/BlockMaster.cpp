/*
 * Add fills the cell list and the coordinate map together, but Clean empties the map alone, so
 * lookups then return null while Cells stays filled.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockMaster.h"

namespace Game::RoomSort {

void BlockMaster::Add(BlockCellMaster* cell) {
    Cells.push_back(cell);
    CellByCoord.try_emplace(cell->Coord(), cell);
}

BlockCellMaster* BlockMaster::TryGetCellByCoord(int i, int j) const {
    auto it = CellByCoord.find({i, j});
    return it == CellByCoord.end() ? nullptr : it->second;
}

void BlockMaster::Clean() { CellByCoord.clear(); }

}  // namespace Game::RoomSort
