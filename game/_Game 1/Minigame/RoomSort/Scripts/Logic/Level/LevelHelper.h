#pragma once
// Stage preparation (inside doors, room grouping), plan lookups and the loader of every stage
// text in the resource folder "RoomSort".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Coordinate.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Direction.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"

namespace Game {

namespace RoomSort {
class BlockCell;
}

class LevelHelper {
public:
    // (i, j) lies inside the plan.
    static bool IsValidCell(const RoomSort::LevelMaster& level, int i, int j);
    // (i, j) lies inside the plan and its cell is not a hole.
    static bool IsValid(const RoomSort::LevelMaster& level, int i, int j);
    static bool IsValid(const RoomSort::LevelMaster& level, RoomSort::Coordinate coordinate);
    // The cell view's record lies inside the plan and is not a hole (a missing view is not valid).
    static bool IsValid(const RoomSort::LevelMaster& level, const RoomSort::BlockCell* view);

    // Why a freshly read stage cannot be played, or nothing: a plan of 1 to 32 rows and columns,
    // every cell at its own place, room ids of 1 or more (or -1), no cell marked invalid, a label
    // for every room and at least one room.
    static std::optional<std::string> Validate(const RoomSort::LevelMaster& level);

    // Gives each cell the inside doors its neighbours open into it, then groups the rooms.
    static void Reformat(RoomSort::LevelMaster& level);
    // Groups the cells that are not holes into rooms by value, in row-major order.
    static void SeparateBlocks(RoomSort::LevelMaster& level);
    // The sides (Left, Right, Up, Down) of (i, j) with no valid cell of the stage beyond them.
    static std::vector<Direction> GetCornor(const RoomSort::LevelMaster& level, int i, int j);

    // The stages read by the loader; created empty on first use, for the run.
    static std::vector<std::unique_ptr<RoomSort::LevelMaster>>& Masters();
    // Starts a fresh list and loads every stage text into it.
    static void Initialize();
    // Reads every text asset of "RoomSort" into Masters; one that fails is logged and skipped.
    static void LoadAllLevelMastersFromResources();
    // Empties Masters when it has been created.
    static void Clean();
};

}  // namespace Game
