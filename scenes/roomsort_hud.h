#pragma once
// The room-sort scene's HUD: sounds and haptics, the stage bar, the level label, the hint and skip
// buttons and the hint itself; the level-complete popup with the win screen.

#include "engine/ui/rect_transform.h"

namespace Game::RoomSort {
class LevelManager;
}

namespace scenes {

void buildRoomSortHud(engine::RectTransform* canvas, Game::RoomSort::LevelManager* manager);
// The level-complete popup (Next, Try again) with the win screen inside it.
void buildRoomSortPopup(engine::RectTransform* canvas);

}  // namespace scenes
