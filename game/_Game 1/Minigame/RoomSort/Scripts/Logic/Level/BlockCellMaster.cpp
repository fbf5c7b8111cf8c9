/*
 * Copies, overlays and serialises cell records. Clone, Simulate and Unsimulate share CopyDoors, so
 * the eight door flags are handled in one place, while the JSON functions name each field
 * themselves. A new door flag has to be added to CopyDoors and to both JSON functions.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockCellMaster.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_number.h"

namespace Game::RoomSort {

// The copy points at the same room, but is not added to that room's cell list.
std::unique_ptr<BlockCellMaster> BlockCellMaster::Clone() const {
    auto copy = std::make_unique<BlockCellMaster>();
    copy->Value = Value;
    copy->I = I;
    copy->J = J;
    copy->CopyDoors(*this);
    copy->Block = Block;
    return copy;
}

// Coordinate, room and invalid mark stay this cell's own. An empty cell at (2, 3) given a source
// of value 5 from (0, 0) becomes value 5, still at (2, 3).
void BlockCellMaster::Simulate(const BlockCellMaster& source) {
    Value = source.Value;
    CopyDoors(source);
}

// The earlier value is not remembered, so this suits only cells that were empty before Simulate; a
// hole would turn from -1 to 0.
void BlockCellMaster::Unsimulate() {
    Value = 0;
    // A default cell has all door flags false, so copying from it clears them.
    CopyDoors(BlockCellMaster{});
}

void BlockCellMaster::CopyDoors(const BlockCellMaster& source) {
    DoorOutsideUp = source.DoorOutsideUp;
    DoorOutsideDown = source.DoorOutsideDown;
    DoorOutsideLeft = source.DoorOutsideLeft;
    DoorOutsideRight = source.DoorOutsideRight;
    DoorInsideUp = source.DoorInsideUp;
    DoorInsideDown = source.DoorInsideDown;
    DoorInsideLeft = source.DoorInsideLeft;
    DoorInsideRight = source.DoorInsideRight;
}

void to_json(nlohmann::json& j, const BlockCellMaster& c) {
    j = nlohmann::json{{"Value", c.Value},
                       {"I", c.I},
                       {"J", c.J},
                       {"DoorOutsideUp", c.DoorOutsideUp},
                       {"DoorOutsideDown", c.DoorOutsideDown},
                       {"DoorOutsideLeft", c.DoorOutsideLeft},
                       {"DoorOutsideRight", c.DoorOutsideRight},
                       {"DoorInsideUp", c.DoorInsideUp},
                       {"DoorInsideDown", c.DoorInsideDown},
                       {"DoorInsideLeft", c.DoorInsideLeft},
                       {"DoorInsideRight", c.DoorInsideRight},
                       {"IsInValid", c.IsInValid}};
}

// "Block" is derived at load; a copy read from text would be a room apart from the stage's own.
void from_json(const nlohmann::json& j, BlockCellMaster& c) {
    c.Value = engine::numberOr(j, "Value", 0);
    c.I = engine::numberOr(j, "I", 0);
    c.J = engine::numberOr(j, "J", 0);
    // A missing flag reads as false, but one present with a type other than boolean makes the
    // library throw.
    c.DoorOutsideUp = j.value("DoorOutsideUp", false);
    c.DoorOutsideDown = j.value("DoorOutsideDown", false);
    c.DoorOutsideLeft = j.value("DoorOutsideLeft", false);
    c.DoorOutsideRight = j.value("DoorOutsideRight", false);
    c.DoorInsideUp = j.value("DoorInsideUp", false);
    c.DoorInsideDown = j.value("DoorInsideDown", false);
    c.DoorInsideLeft = j.value("DoorInsideLeft", false);
    c.DoorInsideRight = j.value("DoorInsideRight", false);
    c.IsInValid = j.value("IsInValid", false);
}

}  // namespace Game::RoomSort
