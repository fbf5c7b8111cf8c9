/*
 * Turns a stage's JSON text into a record and back, and provides the lookups into it. Parsing
 * fills only the size, the cells and the room labels; Init then derives doors and rooms through
 * LevelHelper::Reformat and indexes the cells by coordinate. Cells is a row-major list that owns
 * its records, while the coordinate map only points at them. CellAt therefore works straight after
 * parsing, but TryGetCellByCoord finds nothing before Init.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"

#include <charconv>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/core/json_number.h"

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelHelper.h"

namespace Game::RoomSort {

std::unique_ptr<LevelMaster> LevelMaster::Parse(std::string_view text) {
    auto level = std::make_unique<LevelMaster>();
    // Broken JSON and a bad plan both leave as exceptions. LoadNextStage does not catch them; it
    // relies on ReadLevel having parsed the same text before.
    nlohmann::json::parse(text).get_to(*level);
    return level;
}

void LevelMaster::Init() {
    // Reformat finds rooms through BlockByID, so entries from an earlier run must go first or
    // cells would be added to the old rooms.
    Clean();
    LevelHelper::Reformat(*this);
    // try_emplace keeps the first cell if two claim the same coordinate; a stage that passed
    // Validate has no such pair.
    for (const auto& cell : Cells) CellByCoord.try_emplace(cell->Coord(), cell.get());
}

void LevelMaster::Clean() {
    // Only the lookups are emptied. Cells and rooms stay owned by the stage, so a retired record
    // can still serve the root that draws it.
    CellByCoord.clear();
    BlockByID.clear();
}

BlockCellMaster* LevelMaster::CellAt(int i, int j) const {
    if (i < 0 || i >= Row || j < 0 || j >= Column) return nullptr;
    // Row-major position: with 4 columns, (2, 1) is 1 + 2 * 4 = 9. The size test below covers a
    // list shorter than the plan.
    const auto index = static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * static_cast<std::size_t>(Column);
    return index < Cells.size() ? Cells[index].get() : nullptr;
}

BlockCellMaster* LevelMaster::TryGetCellByCoord(int i, int j) const { return TryGetCellByCoord(Coordinate{i, j}); }

BlockCellMaster* LevelMaster::TryGetCellByCoord(Coordinate coordinate) const {
    auto it = CellByCoord.find(coordinate);
    return it == CellByCoord.end() ? nullptr : it->second;
}

BlockMaster& LevelMaster::TryGetBlock(int id) {
    // An unknown id creates a room instead of failing, so callers always get a usable reference.
    if (auto it = BlockByID.find(id); it != BlockByID.end()) return *it->second;
    auto& room = Blocks.emplace_back(std::make_unique<BlockMaster>());
    room->ID = id;
    BlockByID.emplace(id, room.get());
    return *room;
}

const BlockName* LevelMaster::TryGetBlockNameConfig(int id) const {
    auto it = BlockNames.find(id);
    // The pointer leads into this stage's own labels, so whoever keeps it must not outlive the
    // stage.
    return it == BlockNames.end() ? nullptr : &it->second;
}

std::unique_ptr<LevelMaster> LevelMaster::CloneEmpty() const {
    auto copy = std::make_unique<LevelMaster>();
    copy->Row = Row;
    copy->Column = Column;
    copy->Cells.reserve(Cells.size());
    for (const auto& cell : Cells) {
        auto empty = cell->Clone();
        // Holes keep -1 and all other cells become 0, so Init groups them into a single room with
        // ID 0. That room has no label, since the names are not copied.
        if (empty->Value != -1) empty->Value = 0;
        copy->Cells.push_back(std::move(empty));
    }
    copy->Init();
    return copy;
}

engine::Bounds LevelMaster::GetBounds(float cellSize, float expand, engine::Vec2 offset) const {
    const float hx = static_cast<float>(Column - 1) / 2.0f;
    const float hy = static_cast<float>(Row - 1) / 2.0f;
    // Rows run downward from the origin, so y starts high: 3 columns and 2 rows of size 1 around
    // (0, 0) give (-1, 0.5).
    const engine::Vec2 origin{offset.x - cellSize * hx, offset.y + cellSize * hy};
    engine::Bounds box;
    box.setMinMax({origin.x, origin.y - cellSize * static_cast<float>(Row), 0.0f},
                  {origin.x + cellSize * static_cast<float>(Column), origin.y, 0.0f});
    box.extents = box.extents + engine::Vec3{expand, expand, expand} * 0.5f;
    return box;
}

std::string LevelMaster::ToString() const { return nlohmann::json(*this).dump(); }

// Rooms and maps refer back to the cells, so only the stage text's own keys are written.
void to_json(nlohmann::json& j, const LevelMaster& level) {
    nlohmann::json cells = nlohmann::json::array();
    for (const auto& cell : level.Cells) cells.push_back(*cell);
    nlohmann::json names = nlohmann::json::object();
    // JSON object keys are text, so the id is written in decimal and parsed back in from_json.
    for (const auto& [id, name] : level.BlockNames) names[std::to_string(id)] = name;
    j = nlohmann::json{{"Row", level.Row}, {"Column", level.Column}, {"Cells", std::move(cells)}, {"BlockNames", std::move(names)}};
}

// The derived keys ("Blocks", "BlockByID", "CellByCoord") are rebuilt by Init and not read.
void from_json(const nlohmann::json& j, LevelMaster& level) {
    // A missing size reads as 0. A 0 x 0 plan without cells passes here and is refused later by
    // Validate.
    level.Row = engine::numberOr(j, "Row", 0);
    level.Column = engine::numberOr(j, "Column", 0);
    // Bounded before anything loops over the plan: a plan with no columns needs no cells, and
    // would otherwise let any row count through.
    if (level.Row < 0 || level.Column < 0 || level.Row > LevelMaster::kMaxSide || level.Column > LevelMaster::kMaxSide)
        throw std::invalid_argument("A stage cannot have " + std::to_string(level.Row) + " rows and " + std::to_string(level.Column) + " columns");
    level.Cells.clear();
    // A missing or null list counts as empty, while a value of another type makes get_ref throw.
    if (auto it = j.find("Cells"); it != j.end() && !it->is_null()) {
        for (const auto& c : it->get_ref<const nlohmann::json::array_t&>()) {
            auto cell = std::make_unique<BlockCellMaster>();
            c.get_to(*cell);
            level.Cells.push_back(std::move(cell));
        }
    }
    // An exact count gives each position in the plan its own entry for CellAt; a 4 x 5 stage needs
    // 20. The size limit above keeps the product small.
    const auto expected = static_cast<std::size_t>(level.Row) * static_cast<std::size_t>(level.Column);
    if (level.Cells.size() != expected)
        throw std::invalid_argument("A stage of " + std::to_string(level.Row) + " x " + std::to_string(level.Column) + " needs " +
                                    std::to_string(expected) + " cells, not " + std::to_string(level.Cells.size()));
    level.BlockNames.clear();
    if (auto it = j.find("BlockNames"); it != j.end() && !it->is_null()) {
        for (const auto& [key, value] : it->get_ref<const nlohmann::json::object_t&>()) {
            int id = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
            // The whole key must be a number: "12" is accepted, but "12a" stops early and an empty
            // key is an error.
            if (error != std::errc{} || end != key.data() + key.size())
                throw std::invalid_argument("A room label is keyed by \"" + key + "\", which is not a room id");
            value.get_to(level.BlockNames[id]);
        }
    }
}

}  // namespace Game::RoomSort
