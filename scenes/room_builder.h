#pragma once
// One room of the house as the decoration and home scenes show it: a floor grid and two wall grids
// with their tile maps and cell markers, the prop parent, the trash and the room panel.

#include <string>

#include "engine/core/math.h"

namespace engine {
class Transform;
}
class Room;

namespace scenes {

// Floor: 10 x 8 cells up from the room's origin; each wall: 5 x 6 cells on the floor's back edge.
inline constexpr int kFloorColumns = 10;
inline constexpr int kFloorRows = 8;
inline constexpr int kWallColumns = 5;
inline constexpr int kWallRows = 6;
// Rooms stand side by side this far apart where the house layout does not place them.
inline constexpr float kRoomSpacing = 14.0f;

struct RoomPlan {
    // The object name: "Bedroom", "Bathroom", "Living Room" or "Dining Room".
    std::string name;
    // Its place in the house, 0 to 3.
    int index = 0;
};

// The room names in house order.
std::string roomName(int index);

// Builds the room at its place in the house layout under `parent` (the scene root when null).
Room* buildRoom(const RoomPlan& plan, engine::Transform* parent = nullptr);

}  // namespace scenes
