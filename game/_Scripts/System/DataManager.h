#pragma once
// The home game's data store: room layouts, the player level, the shop price list, owned and reward
// props, level stars and the HUD's level badge, star bar and gem counter.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "_Scriptable/ModeDecorData.h"
#include "_Scripts/Data/Enums.h"
#include "_Scripts/Data/ItemData.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class CleanerItem;
class Props;
class Room;

class DataManager : public engine::Component {
public:
    // One player level: Exp stars finish it.
    struct Data {
        int Id = 0;
        int Exp = 0;
    };
    // The player-level table, in level order.
    struct DataList {
        std::vector<Data> data;
    };
    // One room's layout: tile and paint indices (-1 = none) and the placed props by class as
    // placed-prop texts; clean is carried through the file untouched.
    struct RoomData {
        int id = 0;
        int clean = 0;
        int Tile = 0;
        int Paint = 0;
        std::map<Zet::PropClass, std::vector<std::string>> props;
    };
    // The whole layout file; entry n is room n of the house.
    struct RoomDataList {
        std::vector<RoomData> roomData;
    };
    // One reward prop.
    struct ItemData {
        Zet::PropClass pClass = Zet::PropClass::Tile;
        int id = 0;
        bool operator==(const ItemData&) const = default;
    };
    // The shop price list.
    struct ListPropData {
        std::vector<Zet::ItemData> data;
    };
    // Older record shapes kept with the store's other records; no code reads or writes them.
    struct PropData {
        std::string type;
        int id = 0;
        std::string purchase;
        int price = 0;
    };
    struct ModeLevelData {
        int level = 0;
        int model = 0;
        std::string name;
        int garbage = 0;
        std::map<Zet::PropClass, std::vector<int>> itemClass = emptyClassLists();
    };
    struct ModeLevelList {
        std::vector<ModeLevelData> levelData;
    };
    struct LevelModeSaveData {
        int level = 0;
        int star = 0;
    };
    // One placed prop, as the decoration save writes it: "<id>+<order>+<side>+(<x>, <y>, <z>)".
    struct PlacedProp {
        int id = 0;
        int sortingOrder = 0;
        // Bit 0: mirrored; bit 1: the back view.
        int side = 0;
        engine::Vec3 position;
    };

    static constexpr const char* RoomDataFileName = "RoomData.json";
    static constexpr const char* NoLevelDataMessage = "No level data file assigned.";

    // The store of the current scene: the last one created, null when it is gone.
    static DataManager* instance();

    // Designer-set.
    std::vector<std::shared_ptr<ModeDecorData>> ItemDatabase;
    std::shared_ptr<engine::TextAsset> dataFile;
    std::shared_ptr<engine::TextAsset> roomDataFile;
    // Only its presence matters: without it the shop rows do not reprice the templates.
    std::shared_ptr<engine::TextAsset> propData;
    engine::Handle<engine::Text> gem;
    engine::Handle<engine::GameObject> gemEff;
    engine::Handle<engine::Slider> starProgress;
    engine::Handle<engine::Text> progress;
    // Absent in scenes without the HUD.
    engine::Handle<engine::Text> levelText;

    // Filled at creation.
    DataList dataList;
    RoomDataList roomDataList;
    ListPropData propList;
    // Decor prop templates of the resource folder "Props", in file-name order.
    std::vector<Props*> props;
    // The templates of each class in load order; a prop id is the index into its class's list.
    std::map<Zet::PropClass, std::vector<Props*>> propDictionary;
    // The template each entry of propDictionary was read from, for making copies.
    std::map<Zet::PropClass, std::vector<engine::TemplateRef>> propTemplates;
    // Cleaning-item templates of the resource folder "LevelItem", in file-name order.
    std::vector<CleanerItem*> levelItem;
    // The cleaning-item templates of each class in load order; the finished-room records index it.
    std::map<Zet::PropClass, std::vector<CleanerItem*>> itemDictionary;
    // The template each entry of itemDictionary was read from, for making copies.
    std::map<Zet::PropClass, std::vector<engine::TemplateRef>> itemTemplates;
    std::vector<engine::SpritePtr> Tile;
    std::vector<engine::SpritePtr> Paint;
    std::map<Zet::PropClass, std::vector<int>> purchasedProps;
    std::vector<ItemData> reward;
    std::vector<int> levelStar;
    std::map<int, int> modeLevelData;
    int star = 0;
    int level = 0;
    int allstar = 0;
    bool eff = false;

    // Takes price from "Gem" at once; the gem label counts down over 0.5 s.
    void BuyProp(int price);
    // Adds value to "Gem" at once; the gem label counts up over 0.5 s after 1 s.
    void AdsGem(int value);
    // Stores the owned ids of a class under the class name.
    void SavePuchasedProp(int propClass);
    void AddRewardItem(Zet::PropClass pClass, int id);
    void SaveRewardItem();
    // Stores levelStar (in both stores) and modeLevelData.
    void SaveLevelMode();
    // Writes the room layouts to "RoomData.json" and advances the room-opening keys.
    void WriterJSon();
    void Save() { WriterJSon(); }
    void ReloadScene();
    // Floor and wall sprites of a room from entries of Tile and Paint (-1 or outside the lists: no
    // sprite), then the room refreshes its tile maps.
    void LoadTilePaint(Room* room, int tile, int paint);
    // The template of a prop, null when the class has no such id.
    engine::TemplateRef PropTemplate(Zet::PropClass pClass, int id) const;
    // The template of a cleaning item, null when the class has no such id.
    engine::TemplateRef ItemTemplate(Zet::PropClass pClass, int id) const;
    // The HUD step: level badge, star bar and gem counter, with the after-win count-up.
    void Progress();
    // Opens the second room in the scene when "Open Room" is 1.
    void ChangeRoom();

    // "0/3/7/" <-> {0, 3, 7}; reading drops empty and non-integer parts.
    static std::vector<int> ConvertStringToList(std::string_view text);
    static std::string ConvertListToString(const std::vector<int>& list);
    // Fills the target from the asset's JSON; logs the message as an error when the asset is missing.
    template <class T>
    static void DeserializeJSON(const std::shared_ptr<engine::TextAsset>& asset, T& target, std::string_view message);

    // Placed-prop texts; a text without exactly six parts (or with parts that are not numbers) reads as nothing.
    static std::optional<PlacedProp> ParsePlacedProp(std::string_view text);
    static std::string FormatPlacedProp(const PlacedProp& prop);

    // The layout file in the data folder.
    static std::filesystem::path RoomDataPath();
    // "Open Room" only rises; "Start Building" is set when it does. True when it rose.
    static bool OpenRoomAtLeast(int room);

protected:
    void awake() override;
    void start() override;

private:
    static std::map<Zet::PropClass, std::vector<int>> emptyClassLists();
    void LoadRoomData();
    void LoadCatalogues();
    void LoadProps();
    void LoadLevelItems();
    // Seed rooms the saved file lacks.
    void AddSeedRooms();
    void ComputeLevel();
    // Stores the change, then counts the label from the old balance to the new one.
    void ChangeGem(int delta, float delay, float duration);
    // Stars reached inside the current level and the stars the level asks for.
    int StarsBeforeLevel() const;
    int LevelTarget() const;
    void ShowProgress(float value, int target);
    void SetGemText(int value);

    engine::Tween gemCount_;
    std::vector<engine::TemplateRef> propSources_;
    std::vector<engine::TemplateRef> itemSources_;
};

void to_json(nlohmann::json& j, const DataManager::Data& d);
void from_json(const nlohmann::json& j, DataManager::Data& d);
void to_json(nlohmann::json& j, const DataManager::DataList& d);
void from_json(const nlohmann::json& j, DataManager::DataList& d);
void to_json(nlohmann::json& j, const DataManager::RoomData& d);
void from_json(const nlohmann::json& j, DataManager::RoomData& d);
void to_json(nlohmann::json& j, const DataManager::RoomDataList& d);
void from_json(const nlohmann::json& j, DataManager::RoomDataList& d);
void to_json(nlohmann::json& j, const DataManager::ItemData& d);
void from_json(const nlohmann::json& j, DataManager::ItemData& d);
