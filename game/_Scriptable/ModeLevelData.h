#pragma once
// The designer record of one cleaning level and its rows. The asset's name is also the save key
// of the level's finished room, so level asset names are unique.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "_GAME/Scripts/Logic/Costume/CostumeSet.h"
#include "_Scriptable/DialogueData.h"
#include "_Scripts/Data/Enums.h"
#include "engine/core/math.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

// One decoration item of a level's decor phase or gift box.
struct ItemModeLevel {
    // CleanerItem template.
    engine::TemplateRef item;
    // Placed mirrored.
    bool flip = false;
    // CleanerItem template of the reward alternative.
    engine::TemplateRef rewardItem;
    // This row offers rewardItem as a reward choice.
    bool isReward = false;
    bool haveStartPositon = false;
    // Local position the item jumps to out of the decoration box when haveStartPositon is set.
    engine::Vec3 startPos;
};

class ModeLevelData : public engine::Asset {
public:
    int id = 0;
    int roomModel = 0;
    // Template of the level's room object.
    engine::TemplateRef room;
    // Localisation term of the room's title.
    std::string roomName;
    // The customer's name.
    std::string cName;
    engine::SpritePtr preview;
    // The visiting character's outfit.
    Game::CostumeSet characterSkin;
    // Localisation key of the mission dialogue.
    std::string dialogueKey;
    std::vector<DialogueText> listMissionTxt;
    // Trash layout index of the room; -1 for none.
    int garbages = 0;
    // Paint-phase choices: indexes into the data store's Tile and Paint lists; entry 0 is the start.
    std::vector<int> tiles;
    std::vector<int> paints;
    std::vector<ItemModeLevel> listItems;
    std::vector<ItemModeLevel> giftBoxItems;
};

// Row types declared for level records; nothing reads them yet.
struct RewardItemChose {
    Zet::PropClass propClass = Zet::PropClass::Tile;
    int id = 0;
};

struct ModeLeveItem {
    bool isReward = false;
    Zet::PropClass propClass = Zet::PropClass::Tile;
    int id = 0;
    std::vector<RewardItemChose> option;
};

// Templates are named in the asset and resolved when it is read; unknown names are logged and read
// as null. The preview is {"name", "width", "height"} in pixels. Missing fields read as defaults.
void from_json(const nlohmann::json& j, ItemModeLevel& row);
void from_json(const nlohmann::json& j, ModeLevelData& data);

// The remote level order: the levels named by its comma-separated ids, in that order (the first
// level of each id). Parts that are not ids are skipped with a warning; an order that names no
// known level leaves the designer's list as it is.
void SortLevelsById(std::vector<std::shared_ptr<ModeLevelData>>& levels, std::string_view order);
void from_json(const nlohmann::json& j, RewardItemChose& row);
void from_json(const nlohmann::json& j, ModeLeveItem& row);
