#pragma once
// The puzzle's designer settings: cell and snap sizes, framing margins, fade time and the level list.

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Korbit/Runtime/Patterns/Singleton/ScriptableObjectSingleton.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/LevelRoomSortConfig.h"
#include "engine/core/math.h"

namespace Game {

class FactoryRoomSort : public Korbit::ScriptableObjectSingleton<FactoryRoomSort> {
public:
    static std::string_view FullName() { return "Game.FactoryRoomSort"; }

    // The getters throw engine::NullReferenceError when the asset is missing.
    // The level at index, wrapping both ways over the list; throws std::out_of_range when the
    // list is empty and engine::NullReferenceError when that entry's asset could not be read.
    static LevelRoomSortConfig& Get(int index);
    static float cellSize() { return asset()._cellSize; }
    // The snap distance in world units: _snapSize cells.
    static float snapSize() { return asset()._snapSize * cellSize(); }
    static float boundsExpand() { return asset()._boundsExpand; }
    // Seconds.
    static float levelCleanFadeDuration() { return asset()._levelCleanFadeDuration; }
    static engine::Vec2 blockColliderExpand() { return asset()._blockColliderExpand; }

    // Read from resource paths of level assets; an unreadable one stays as a null entry.
    std::vector<std::shared_ptr<LevelRoomSortConfig>> Levels;
    float _cellSize = 1.1f;
    float _snapSize = 2.0f;
    float _boundsExpand = 1.2f;
    float _levelCleanFadeDuration = 0.3f;
    engine::Vec2 _blockColliderExpand{2.2f, 1.7f};

    friend void from_json(const nlohmann::json& j, FactoryRoomSort& f);
};

}  // namespace Game
