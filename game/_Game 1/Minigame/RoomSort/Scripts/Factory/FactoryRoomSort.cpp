/*
 * Reads the puzzle's settings from JSON and hands out levels by index. A key that is absent leaves
 * the value the object already holds, while the level list is emptied and loaded again on each
 * read. A level that fails to load keeps its slot as null, so later indices do not shift, and Get
 * turns that null into an exception when the slot is asked for.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"

#include <cmath>
#include <string>
#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Extensions/ExtensionsList.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"

namespace Game {

LevelRoomSortConfig& FactoryRoomSort::Get(int index) {
    auto& levels = asset().Levels;
    const auto& level = framework::ExtensionsList::GetLoop(levels, index);
    if (!level) throw engine::NullReferenceError("The puzzle level at " + std::to_string(index) + " could not be read");
    return *level;
}

void from_json(const nlohmann::json& j, FactoryRoomSort& f) {
    const float cell = j.value("_cellSize", f._cellSize);
    // NaN fails the comparison and infinity fails isfinite, so what gets stored is a finite size
    // above zero.
    if (cell > 0.0f && std::isfinite(cell)) {
        f._cellSize = cell;
    } else {
        engine::Log::error("FactoryRoomSort: a cell size of " + std::to_string(cell) + " is not above 0; playing with 1.1");
        f._cellSize = 1.1f;
    }
    f._snapSize = j.value("_snapSize", f._snapSize);
    f._boundsExpand = j.value("_boundsExpand", f._boundsExpand);
    f._levelCleanFadeDuration = j.value("_levelCleanFadeDuration", f._levelCleanFadeDuration);
    if (auto it = j.find("_blockColliderExpand"); it != j.end() && it->is_object())
        f._blockColliderExpand = {it->value("x", f._blockColliderExpand.x), it->value("y", f._blockColliderExpand.y)};
    f.Levels.clear();
    if (auto it = j.find("Levels"); it != j.end() && it->is_array()) {
        for (const auto& path : *it) {
            const auto& name = path.get_ref<const std::string&>();
            auto level = engine::Resources::load<LevelRoomSortConfig>(name);
            if (!level) engine::Log::error("FactoryRoomSort: no level asset at \"" + name + "\"");
            f.Levels.push_back(std::move(level));
        }
    }
}

}  // namespace Game
