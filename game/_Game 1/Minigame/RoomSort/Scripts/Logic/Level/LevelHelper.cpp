/*
 * Prepares RoomSort stages and answers questions about their plans. Reformat derives inside doors
 * from neighbouring cells, then hands over to SeparateBlocks, which files the cells that are not
 * holes under their rooms. The IsValid overloads all end in one test of range and cell, and
 * GetCornor builds on it. Validate changes nothing and returns the first problem it meets as text.
 * The list of loaded stages lives in storage kept per engine run, so it is reached through a
 * function and not a global.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelHelper.h"

#include <exception>
#include <optional>
#include <string>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCell.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockCellHelper.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace Game {

using RoomSort::BlockCellHelper;
using RoomSort::BlockCellMaster;
using RoomSort::Coordinate;
using RoomSort::LevelMaster;

namespace {

struct LoadedStages {
    // Empty until first asked for, which lets Clean tell a list that was never created from one
    // that has no stages.
    std::optional<std::vector<std::unique_ptr<LevelMaster>>> masters;
};

LoadedStages& loadedStages() { return engine::Engine::current().perRun<LoadedStages>(); }

}  // namespace

bool LevelHelper::IsValidCell(const LevelMaster& level, int i, int j) { return i >= 0 && i < level.Row && j >= 0 && j < level.Column; }

bool LevelHelper::IsValid(const LevelMaster& level, int i, int j) {
    // CellAt returns null outside the plan, so the range test goes first and keeps that null from
    // the helper.
    return IsValidCell(level, i, j) && BlockCellHelper::IsValid(level.CellAt(i, j));
}

bool LevelHelper::IsValid(const LevelMaster& level, Coordinate coordinate) { return IsValid(level, coordinate.I, coordinate.J); }

bool LevelHelper::IsValid(const LevelMaster& level, const RoomSort::BlockCell* view) {
    return view && view->master() && IsValid(level, view->GetCoord());
}

std::optional<std::string> LevelHelper::Validate(const LevelMaster& level) {
    constexpr int kMaxSide = 32;
    if (level.Row < 1 || level.Row > kMaxSide || level.Column < 1 || level.Column > kMaxSide)
        return "a plan of " + std::to_string(level.Row) + " x " + std::to_string(level.Column) + " is not 1 to 32 on each side";
    bool anyRoom = false;
    for (int i = 0; i < level.Row; ++i) {
        for (int j = 0; j < level.Column; ++j) {
            const BlockCellMaster* c = level.CellAt(i, j);
            const std::string at = "the cell at (" + std::to_string(i) + "," + std::to_string(j) + ")";
            if (!c) return at + " is missing";
            // A cell's place in the list must match its own record: with 3 columns, index 4 is
            // read as (1, 1), so that record must say I = 1 and J = 1.
            if (c->I != i || c->J != j) return at + " says it is at " + c->Coord().ToString();
            // Accepts -1 for a hole and 1 upward for a room; 0 is refused, so a copy made by
            // CloneEmpty would not pass.
            if (c->Value != -1 && c->Value < 1) return at + " has the value " + std::to_string(c->Value);
            if (c->IsInValid) return at + " is marked invalid";
            if (c->Value == -1) continue;
            anyRoom = true;
            if (!level.TryGetBlockNameConfig(c->Value)) return "room " + std::to_string(c->Value) + " has no label";
        }
    }
    if (!anyRoom) return std::string("the plan has no room");
    return std::nullopt;
}

void LevelHelper::Reformat(LevelMaster& level) {
    for (int i = 0; i < level.Row; ++i) {
        for (int j = 0; j < level.Column; ++j) {
            BlockCellMaster* c = level.CellAt(i, j);
            if (!c) continue;
            // Each side is read from the neighbour's facing side: if (0, 0) has DoorOutsideDown,
            // then (1, 0) gets DoorInsideUp. CellAt gives null past the border, so edge cells need
            // no case of their own. The flags are only set here, not cleared, so a second run
            // leaves them unchanged.
            if (const auto* up = level.CellAt(i - 1, j); up && up->DoorOutsideDown) c->DoorInsideUp = true;
            if (const auto* down = level.CellAt(i + 1, j); down && down->DoorOutsideUp) c->DoorInsideDown = true;
            if (const auto* left = level.CellAt(i, j - 1); left && left->DoorOutsideRight) c->DoorInsideLeft = true;
            if (const auto* right = level.CellAt(i, j + 1); right && right->DoorOutsideLeft) c->DoorInsideRight = true;
        }
    }
    SeparateBlocks(level);
}

void LevelHelper::SeparateBlocks(LevelMaster& level) {
    for (const auto& cell : level.Cells) {
        if (cell->Value == -1) continue;
        auto& room = level.TryGetBlock(cell->Value);
        room.BlockName = level.TryGetBlockNameConfig(cell->Value);
        // The room is owned through a pointer in the stage, so its address holds while further
        // rooms are added and the cell can keep it.
        room.Add(cell.get());
        cell->Block = &room;
    }
}

std::vector<Direction> LevelHelper::GetCornor(const LevelMaster& level, int i, int j) {
    std::vector<Direction> walls;
    // The plan's border and a hole both count as a wall. In a 2 x 2 plan without holes, (0, 0)
    // yields Left then Up.
    if (!IsValid(level, i, j - 1)) walls.push_back(Direction::Left);
    if (!IsValid(level, i, j + 1)) walls.push_back(Direction::Right);
    if (!IsValid(level, i - 1, j)) walls.push_back(Direction::Up);
    if (!IsValid(level, i + 1, j)) walls.push_back(Direction::Down);
    return walls;
}

std::vector<std::unique_ptr<LevelMaster>>& LevelHelper::Masters() {
    auto& masters = loadedStages().masters;
    if (!masters) masters.emplace();
    return *masters;
}

void LevelHelper::Initialize() {
    // Replacing the list destroys the stages in the earlier one, so pointers to them must not be
    // kept across this call.
    loadedStages().masters.emplace();
    LoadAllLevelMastersFromResources();
}

void LevelHelper::LoadAllLevelMastersFromResources() {
    for (const auto& asset : engine::Resources::loadAllText("RoomSort")) {
        try {
            auto level = LevelMaster::Parse(asset->text);
            Reformat(*level);
            // Added only after parsing and Reformat have both succeeded, so a stage that throws
            // part-way does not enter the list.
            Masters().push_back(std::move(level));
        } catch (const std::exception& e) {
            engine::Log::error("Failed to load LevelMaster from file: " + asset->name + ". Error: " + e.what());
        }
    }
}

void LevelHelper::Clean() {
    if (auto& masters = loadedStages().masters) masters->clear();
}

}  // namespace Game
