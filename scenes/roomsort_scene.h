#pragma once
// The room-sort puzzle scene "RoomSort" and its templates: the cell (floor, walls, grid lines,
// doors) and the piece, which also serves as the board wrapper.

#include <string_view>

namespace scenes {

inline constexpr std::string_view kRoomSortScene = "RoomSort";
inline constexpr std::string_view kRoomSortCellTemplate = "RoomSort/Cell";
inline constexpr std::string_view kRoomSortBlockTemplate = "RoomSort/Block";
// The layer of the piece colliders, which the touch ray looks at.
inline constexpr std::string_view kRoomSortBlockLayer = "RoomSortBlock";
inline constexpr int kRoomSortBlockLayerIndex = 8;

void registerRoomSortTemplates();
void buildRoomSortScene();

}  // namespace scenes
