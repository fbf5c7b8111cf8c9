#pragma once
// One room of the house as the decoration and home scenes show it: a floor grid and two wall grids
// with their tile maps and cell markers, the prop parent, the trash and the room panel.

#include <string>

#include "_Scripts/Data/Enums.h"
#include "engine/core/math.h"
#include "engine/tilemap/tile.h"

namespace engine {
class GameObject;
class Grid;
class Tilemap;
class Transform;
}  // namespace engine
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

// One placement surface of a room: a grid whose children are, in order, the cell markers (a
// PlaceSortingLayer, inactive until the caller shows it), the base map, the tile map and the
// temporary map.
struct SurfacePlan {
    const char* name = "Floor";
    // The grid's lower corner in the room.
    engine::Vec3 corner;
    int columns = 1;
    int rows = 1;
    Zet::PlaceType type = Zet::PlaceType::Floor;
    Zet::WallSide side = Zet::WallSide::Left;
    // Laid in every cell of the tile map; none leaves it empty.
    engine::TilePtr tile;
    int order = 0;
    // Physics layer of the markers.
    int markerLayer = 0;
    // Trigger boxes on the markers, for props that meet them by trigger.
    bool markerColliders = true;
};
struct Surface {
    engine::Grid* grid = nullptr;
    engine::GameObject* markers = nullptr;
    engine::Tilemap* base = nullptr;
    engine::Tilemap* render = nullptr;
};
Surface buildSurface(engine::Transform* room, const SurfacePlan& plan);

// The room names in house order.
std::string roomName(int index);

// Builds the room at its place in the house layout under `parent` (the scene root when null).
Room* buildRoom(const RoomPlan& plan, engine::Transform* parent = nullptr);

}  // namespace scenes
