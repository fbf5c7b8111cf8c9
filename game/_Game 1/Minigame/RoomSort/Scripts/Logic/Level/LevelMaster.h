#pragma once
// One stage: the plan's cells row by row, the rooms grouped from them, and the room labels.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockCellMaster.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockMaster.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockName.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Coordinate.h"
#include "engine/core/math.h"

namespace Game::RoomSort {

class LevelMaster {
public:
    LevelMaster() = default;
    LevelMaster(const LevelMaster&) = delete;
    LevelMaster& operator=(const LevelMaster&) = delete;
    LevelMaster(LevelMaster&&) = default;
    LevelMaster& operator=(LevelMaster&&) = default;

    // A stage read from its text; throws nlohmann::json::exception for text that is not a stage
    // and std::invalid_argument for a plan whose size, cell count or label keys do not fit.
    static std::unique_ptr<LevelMaster> Parse(std::string_view text);

    // Prepares a freshly read stage: inside doors, rooms, and the coordinate map.
    void Init();
    // Clears the coordinate and id maps (the room list stays).
    void Clean();

    // The cell at (i, j) of the plan, or null outside it.
    BlockCellMaster* CellAt(int i, int j) const;
    // The cell entered under that coordinate, or null.
    BlockCellMaster* TryGetCellByCoord(int i, int j) const;
    BlockCellMaster* TryGetCellByCoord(Coordinate coordinate) const;
    // The room with that id, appended to the rooms first when there is none yet.
    BlockMaster& TryGetBlock(int id);
    // The label of that room id, or null.
    const BlockName* TryGetBlockNameConfig(int id) const;

    // The occupancy copy: every room cell empty (0), holes kept, already prepared with Init.
    std::unique_ptr<LevelMaster> CloneEmpty() const;
    // The plan laid out around offset, from the centre of the top-left cell one plan width right
    // and one plan height down, then grown by expand in each dimension.
    engine::Bounds GetBounds(float cellSize, float expand, engine::Vec2 offset) const;

    // The stage as JSON text, in the stage text's keys.
    std::string ToString() const;

    // The most rows or columns a stage text may have.
    static constexpr int kMaxSide = 1000;
    int Row = 0;
    int Column = 0;
    // Row * Column cells; (i, j) is at j + i * Column.
    std::vector<std::unique_ptr<BlockCellMaster>> Cells;
    // Rooms in order of first appearance.
    std::vector<std::unique_ptr<BlockMaster>> Blocks;
    std::unordered_map<int, BlockMaster*> BlockByID;
    // Every cell, holes included, by its own coordinate.
    std::unordered_map<Coordinate, BlockCellMaster*> CellByCoord;
    std::map<int, BlockName> BlockNames;

    friend void to_json(nlohmann::json& j, const LevelMaster& level);
    friend void from_json(const nlohmann::json& j, LevelMaster& level);
};

}  // namespace Game::RoomSort
