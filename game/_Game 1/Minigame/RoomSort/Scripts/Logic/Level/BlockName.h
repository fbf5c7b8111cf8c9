#pragma once
// The label of a room: its text (each space becomes a line break on the piece) and where it sits.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Coordinate.h"

namespace Game::RoomSort {

class BlockName {
public:
    std::string Name;
    // True: the label sits at the centre of the piece; false: halfway between Coord1 and Coord2.
    bool Center = true;
    Coordinate Coord1;
    Coordinate Coord2;

    friend void to_json(nlohmann::json& j, const BlockName& b);
    friend void from_json(const nlohmann::json& j, BlockName& b);
};

}  // namespace Game::RoomSort
