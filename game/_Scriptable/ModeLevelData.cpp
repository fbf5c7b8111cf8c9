#include "_Scriptable/ModeLevelData.h"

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
    data.garbages = records::field(j, "garbages", 0);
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
