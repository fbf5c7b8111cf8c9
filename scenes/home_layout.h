#pragma once
// The house's layout as designer data ("HomeData/HouseLayout"): where the rooms stand, the walkable
// area, the walkers' paths with their end rules and outfits, and the mission characters' places
// with their level records. The home and decoration scenes both read it, so a prop saved at a
// world position in one stands in the same room in the other.

#include <string>
#include <string_view>
#include <vector>

#include "_GAME/Scripts/Logic/Costume/CostumeSet.h"
#include "engine/core/math.h"
#include "engine/path/path_curve.h"

namespace scenes {

struct HousePath {
    std::string name;
    std::vector<engine::Vec3> points;
    bool closed = false;
    // Roster characters set loose walk this path too.
    bool roster = false;
};

struct HouseWalker {
    // The name of its path.
    std::string path;
    engine::EndOfPathInstruction end = engine::EndOfPathInstruction::Loop;
    Game::CostumeSet outfit;
};

struct HouseMission {
    // Resource path of the level record the character offers.
    std::string level;
    engine::Vec3 at;
    // Where the level's finished room appears on the map.
    engine::Vec3 spot;
};

struct HouseLayout {
    // Room n's position; rooms the file lacks stand kRoomSpacing apart.
    std::vector<engine::Vec3> rooms;
    engine::Vec2 walkableCenter;
    engine::Vec2 walkableSize;
    std::vector<HousePath> paths;
    std::vector<HouseWalker> walkers;
    std::vector<HouseMission> missions;

    // Room `index`'s position.
    engine::Vec3 room(int index) const;
    // The path of that name, or null.
    const HousePath* path(std::string_view name) const;
};

// Reads a layout text. Missing fields read as defaults; text that is not JSON, a walker whose path
// is not listed and an unknown end rule are logged (the walker is left out, the rule reads Loop).
HouseLayout parseHouseLayout(std::string_view text);
// The shipped layout, read once per run; a missing file is logged and reads as empty.
const HouseLayout& houseLayout();

}  // namespace scenes
