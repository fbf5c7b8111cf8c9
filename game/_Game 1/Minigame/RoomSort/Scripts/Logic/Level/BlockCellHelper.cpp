/*
 * Classifies cells by value and derives a room's wall sides from its neighbours. Null fails each
 * check; an empty cell, value 0, still counts as valid.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockCellHelper.h"

#include <array>
#include <utility>

namespace Game::RoomSort {

bool BlockCellHelper::IsValid(const BlockCellMaster* cell) { return cell && cell->Value != -1; }

bool BlockCellHelper::IsAvaiable(const BlockCellMaster* cell) { return cell && cell->Value == 0; }

bool BlockCellHelper::IsEmpty(const BlockCellMaster* cell) { return cell && cell->Value == 0; }

std::vector<Direction> BlockCellHelper::GetBlockCornor(const LevelMaster& level, const BlockMaster& room, const BlockCellMaster& cell) {
    const Coordinate c = cell.Coord();
    const std::array<std::pair<Direction, Coordinate>, 4> sides{{
        {Direction::Left, c.Left()},
        {Direction::Right, c.Right()},
        {Direction::Up, c.Up()},
        {Direction::Down, c.Down()},
    }};
    std::vector<Direction> walls;
    // A neighbour in another room is valid in the stage but absent from this room, so that side
    // gets a wall. A room of one cell gets all four. The room lookup uses its coordinate map, so
    // this must run before BlockMaster::Clean.
    for (const auto& [side, n] : sides)
        if (!IsValid(level.TryGetCellByCoord(n)) || !IsValid(room.TryGetCellByCoord(n.I, n.J))) walls.push_back(side);
    return walls;
}

}  // namespace Game::RoomSort
