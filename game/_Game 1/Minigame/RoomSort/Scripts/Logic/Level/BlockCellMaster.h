#pragma once
// One cell of a stage plan: its room id (or a hole), its coordinate and its door flags.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Coordinate.h"

namespace Game::RoomSort {

class BlockMaster;

class BlockCellMaster {
public:
    // A new cell with the same value, coordinate, door flags and room; never marked invalid.
    std::unique_ptr<BlockCellMaster> Clone() const;
    // Copies the source's value and its eight door flags into this cell.
    void Simulate(const BlockCellMaster& source);
    // Empties the cell: value 0 and no doors.
    void Unsimulate();
    Coordinate Coord() const { return {I, J}; }

    // -1: a hole; a positive number: the id of the room; 0: an empty cell of an occupancy copy.
    int Value = 0;
    int I = 0;
    int J = 0;
    // Doors this cell owns, leading out of its room on that side.
    bool DoorOutsideUp = false;
    bool DoorOutsideDown = false;
    bool DoorOutsideLeft = false;
    bool DoorOutsideRight = false;
    // Doors the neighbour on that side owns, opening into this cell (filled in at load).
    bool DoorInsideUp = false;
    bool DoorInsideDown = false;
    bool DoorInsideLeft = false;
    bool DoorInsideRight = false;
    // Run-time mark: the cell's view is hidden.
    bool IsInValid = false;
    // The room this cell belongs to, owned by the same stage; null until rooms are grouped.
    BlockMaster* Block = nullptr;

    friend void to_json(nlohmann::json& j, const BlockCellMaster& c);
    friend void from_json(const nlohmann::json& j, BlockCellMaster& c);

private:
    void CopyDoors(const BlockCellMaster& source);
};

}  // namespace Game::RoomSort
