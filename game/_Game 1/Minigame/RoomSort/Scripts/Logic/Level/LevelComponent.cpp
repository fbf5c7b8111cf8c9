/*
 * Looks up the level manager and keeps a handle to it; while the handle is empty, each call
 * searches again.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelComponent.h"

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"

namespace Game::RoomSort {

LevelManager* LevelComponent::levelManager() {
    if (!_manager) _manager = gameObjectCached()->getComponent<LevelManager>();
    return _manager.get();
}

}  // namespace Game::RoomSort
