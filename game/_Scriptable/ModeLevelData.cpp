/*
 * Turns level records from JSON into data the game can use, and puts a list of levels into an
 * order given as text. The readers go through the records helpers, so a missing or mistyped plain
 * field falls back to its default, and names become templates and costumes during the read.
 * SortLevelsById works on a finished list and matches levels by the id read here.
 */
#include "_Scriptable/ModeLevelData.h"

#include "engine/core/log.h"

#include <fmt/format.h>

#include <charconv>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "_Scriptable/RecordJson.h"

void from_json(const nlohmann::json& j, ItemModeLevel& row) {
    row.item = records::templateNamed(records::member(j, "item"), "ItemModeLevel");
    row.flip = records::field(j, "flip", false);
    row.rewardItem = records::templateNamed(records::member(j, "rewardItem"), "ItemModeLevel");
    row.isReward = records::field(j, "isReward", false);
    row.haveStartPositon = records::field(j, "haveStartPositon", false);
    row.startPos = records::vec3Of(records::member(j, "startPos"));
}

void from_json(const nlohmann::json& j, ModeLevelData& data) {
    data.id = records::field(j, "id", 0);
    data.roomModel = records::field(j, "roomModel", 0);
    data.room = records::templateNamed(records::member(j, "room"), "ModeLevelData");
    data.roomName = records::field<std::string>(j, "roomName");
    data.cName = records::field<std::string>(j, "cName");
    data.preview = records::spriteOf(records::member(j, "preview"));
    data.characterSkin = records::costumeSetOf(records::member(j, "characterSkin"), "ModeLevelData");
    data.dialogueKey = records::field<std::string>(j, "dialogueKey");
    data.listMissionTxt = records::field<std::vector<DialogueText>>(j, "listMissionTxt");
    // A record without this key gets layout 0; a level without trash has to say -1.
    data.garbages = records::field(j, "garbages", 0);
    // A single text element, as in [1, "a"], makes the whole conversion fail, so the list reads as
    // empty.
    data.tiles = records::field<std::vector<int>>(j, "tiles");
    data.paints = records::field<std::vector<int>>(j, "paints");
    data.listItems = records::field<std::vector<ItemModeLevel>>(j, "listItems");
    data.giftBoxItems = records::field<std::vector<ItemModeLevel>>(j, "giftBoxItems");
}

void from_json(const nlohmann::json& j, RewardItemChose& row) {
    row.propClass = records::field(j, "propClass", Zet::PropClass::Tile);
    row.id = records::field(j, "id", 0);
}

void from_json(const nlohmann::json& j, ModeLeveItem& row) {
    row.isReward = records::field(j, "isReward", false);
    row.propClass = records::field(j, "propClass", Zet::PropClass::Tile);
    row.id = records::field(j, "id", 0);
    row.option = records::field<std::vector<RewardItemChose>>(j, "option");
}

// Collects matches in a new list and replaces levels only at the end. With ids 1, 2 and 3 loaded,
// "3, x,1" gives 3 then 1: x is warned about, and level 2, not being named, is dropped. An id
// named twice puts the same shared level in twice.
void SortLevelsById(std::vector<std::shared_ptr<ModeLevelData>>& levels, std::string_view order) {
    std::vector<std::shared_ptr<ModeLevelData>> sorted;
    for (;;) {
        const std::size_t comma = order.find(',');
        std::string_view part = order.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        int id = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        // Requiring end to reach the last character rejects "12a", which from_chars alone would
        // read as 12.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) {
            engine::Log::warning(fmt::format("The remote level order has a part that is not a level id: \"{}\"", part));
        } else {
            auto it = std::find_if(levels.begin(), levels.end(), [id](const auto& l) { return l && l->id == id; });
            // A valid id that no level has is skipped without a warning.
            if (it != levels.end()) sorted.push_back(*it);
        }
        if (comma == std::string_view::npos) break;
        order.remove_prefix(comma + 1);
    }
    // An empty order also ends here, after a warning for its one empty part.
    if (sorted.empty()) {
        engine::Log::warning("The remote level order names no known level; the designer's order stays");
        return;
    }
    levels = std::move(sorted);
}
