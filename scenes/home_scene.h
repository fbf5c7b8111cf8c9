#pragma once
// The home scene "MainScene" and the pieces of it that tests build alone.

#include <string_view>

class Room;

namespace scenes {

inline constexpr std::string_view kHomeScene = "MainScene";

// Builds "MainScene": the house rebuilt from the saved layouts, the avatar, the walkers, the
// roster panel and the menu.
void buildHomeScene();

// A room of the shared builder as the home scene shows it: the decoration markers hidden, and the
// floor-layer collider that puts the avatar and the visitors into room `id` (a child of the room
// covering its floor, just behind the room's props so a prop under a drop is found first).
void addFloorCollider(Room& room, int id);

}  // namespace scenes
