/*
 * Loads the player's saved state and the prop, item, tile and paint catalogues, derives the player
 * level from the stars earned, and writes changes back to the settings, the save store and the
 * room layout file. The order in awake matters: the room file is read before seed rooms are
 * appended, and LoadCatalogues fills levelStar before it is summed for ComputeLevel. start then
 * shows level, stars and gems, animated if "progressEff" is set. Templates are looked up by their
 * position within a class, which has to equal their id.
 */
#include "_Scripts/System/DataManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "VeltoSdk/VeltoSdk/VeltoConfig.h"
#include "_Scriptable/RecordJson.h"
#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/engine.h"
#include "engine/core/json_number.h"
#include "engine/store/file.h"
#include "engine/store/nesting.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Prefs;
using engine::SaveStore;

// Loops cast 0 to 15 to PropClass, so this count has to grow together with the enum, and the
// enum's values must run on without gaps.
constexpr int kPropClassCount = 16;

struct Statics {
    engine::Handle<DataManager> instance;
};
Statics& statics() { return engine::Engine::current().perRun<Statics>(); }

// Floor-tile and wall-paint sprites are JSON assets {"width", "height"} named after their file.
void appendSprites(std::vector<engine::SpritePtr>& list, std::string_view folder) {
    for (const auto& asset : engine::Resources::loadAllText(folder)) {
        // With exceptions switched off, broken text yields a discarded value instead of throwing,
        // so one bad asset does not end the loop.
        const auto j = nlohmann::json::parse(asset->text, nullptr, false);
        auto sprite = records::spriteOf(j);
        if (!sprite) {
            engine::Log::error(fmt::format("The sprite asset {}/{} cannot be read", folder, asset->name));
            continue;
        }
        if (sprite->name().empty()) sprite->setName(asset->name);
        list.push_back(std::move(sprite));
    }
}

// Minus and point are not separators, because they belong to the numbers being split.
bool isSeparator(char c) { return c == '+' || c == '(' || c == ',' || c == ')'; }
bool isBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
template <class T>
bool parseNumber(std::string_view text, T& out) {
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first.
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be used up: "12a" is refused, though out already holds 12 by then.
    // Callers must not use out after a false result.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

template <class T>
void DataManager::DeserializeJSON(const std::shared_ptr<engine::TextAsset>& asset, T& target, std::string_view message) {
    if (!asset) {
        engine::Log::error(message);
        return;
    }
    // A damaged asset is reported like a missing one instead of aborting the scene's start-up.
    try {
        // Reads into a copy and moves it over only on success, so an error halfway leaves target
        // as it was.
        T read = target;
        nlohmann::json::parse(asset->text).get_to(read);
        target = std::move(read);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::error(std::string(message) + " (" + asset->name + ": " + e.what() + ")");
    }
}

std::map<Zet::PropClass, std::vector<int>> DataManager::emptyClassLists() {
    std::map<Zet::PropClass, std::vector<int>> lists;
    // Indexing alone creates the empty list, so a lookup finds an entry even for a class that has
    // nothing in it.
    for (int c = 0; c < kPropClassCount; ++c) lists[static_cast<Zet::PropClass>(c)];
    return lists;
}

// Rooms never close again: a later save at a lower threshold must not take back a room the player
// has already opened.
bool DataManager::OpenRoomAtLeast(int room) {
    // With 2 stored, a request for 1 or 2 changes nothing and answers false. "Start Building" is
    // therefore raised only when a room is newly opened, not on each save.
    if (Prefs::getInt("Open Room") >= room) return false;
    Prefs::setInt("Open Room", room);
    Prefs::setInt("Start Building", 1);
    return true;
}

DataManager* DataManager::instance() { return statics().instance.get(); }

std::filesystem::path DataManager::RoomDataPath() {
    return engine::Application::persistentDataPath() / RoomDataFileName;
}

void DataManager::awake() {
    engine::Application::setTargetFrameRate(60);
    statics().instance = this;
    if (!Prefs::hasKey("Star")) Prefs::setString("Star", "");
    if (!Prefs::hasKey("Gem")) Prefs::setInt("Gem", 0);
    if (!Prefs::hasKey("OpenLevel")) Prefs::setInt("OpenLevel", 0);
    LoadRoomData();
    AddSeedRooms();
    DeserializeJSON(dataFile, dataList, NoLevelDataMessage);
    LoadCatalogues();
    for (int s : levelStar) star += s;
    ComputeLevel();
    // The second room opens with the level-up to the fourth player level.
    if (Prefs::getInt("LevelUp") == 1 && level == 3) OpenRoomAtLeast(1);
}

void DataManager::start() {
    // Can reset "LevelUp", which awake tests for opening the second room, so it must not move
    // ahead of that test.
    Progress();
    invoke("ChangeRoom", 0.25f, [this] { ChangeRoom(); });
}

void DataManager::LoadRoomData() {
    const auto path = RoomDataPath();
    std::error_code ec;
    // The seed file is copied only when the path is known to be absent. If the check itself fails,
    // a saved layout may still be there and must not be overwritten.
    if (!std::filesystem::exists(path, ec) && !ec) {
        if (roomDataFile) {
            if (!engine::store::writeAtomic(path, roomDataFile->text))
                engine::Log::error(fmt::format("Could not write the room layouts to {}", path.string()));
        } else {
            engine::Log::error("No room data file assigned.");
        }
    }
    // An unreadable file (a directory in its place, say) is logged by the read; a damaged one is
    // set aside so the next save cannot overwrite it. Either way play goes on the seed layouts.
    const auto text = engine::store::readAll(path);
    // Doubles as the result: an empty problem means the layouts were read, and other text leads to
    // the seed fallback below.
    std::string problem = text ? "" : "unreadable";
    if (text) {
        const engine::JsonSource source(RoomDataFileName);
        try {
            auto parsed = engine::store::parseJson(*text);
            // Thrown so that unparsable text takes the same way out as a wrong structure: the file
            // is set aside and the reason kept for the log.
            if (!parsed) throw std::invalid_argument("not JSON, or nested too deeply");
            parsed->get_to(roomDataList);
        } catch (const std::exception& e) {
            problem = e.what();
            engine::store::moveAside(path, problem);
        }
    }
    if (!problem.empty()) {
        engine::Log::error(fmt::format("The room layouts in {} cannot be read ({}); using the seed layouts", path.string(), problem));
        // The failed read may have filled part of the list, so it is emptied before the seed is
        // tried. If the seed fails too, play starts without saved rooms.
        roomDataList = {};
        if (roomDataFile) {
            try {
                nlohmann::json::parse(roomDataFile->text).get_to(roomDataList);
            } catch (const nlohmann::json::exception&) {
                engine::Log::error("The seed room layouts cannot be read either.");
            }
        }
    }
}

void DataManager::LoadCatalogues() {
    // Fills the flat lists props and propSources_, which the sorting loop further down needs.
    LoadProps();
    LoadLevelItems();
    appendSprites(Tile, "Tiles");
    appendSprites(Paint, "Paints");

    // The database rows are appended before the free-ads override and the price loop, so both
    // apply to them as well.
    for (const auto& asset : ItemDatabase)
        if (asset) propList.data.insert(propList.data.end(), asset->datas.begin(), asset->datas.end());
    // Has to precede the loop that copies purchase types into the props, or they would keep the
    // types from the rows.
    if (auto config = Velto::VeltoConfig::CONFIG(); config && config->freeAds)
        for (auto& row : propList.data) row.purchase = Zet::PurchaseType::Free;

    for (int c = 0; c < kPropClassCount; ++c) {
        const auto pClass = static_cast<Zet::PropClass>(c);
        const auto key = Zet::enumName(pClass);
        // A class without a save starts as "0/", which reads back as the list {0}: its first prop
        // is owned from the beginning.
        if (!SaveStore::keyExists(key)) SaveStore::save(key, std::string("0/"));
        purchasedProps[pClass] = ConvertStringToList(SaveStore::load<std::string>(key, std::string()));
        // Creates the class entry even when no cleaning item belongs to it.
        itemDictionary[pClass];
    }

    for (std::size_t i = 0; i < props.size(); ++i) {
        Props* prop = props[i];
        auto& list = propDictionary[prop->pClass];
        // The id should equal the position, so the third template of a class must carry id 2. A
        // mismatch is only logged: the prop stays at its position, and PropTemplate finds it by
        // that position, not by its id.
        if (prop->id != static_cast<int>(list.size()))
            engine::Log::error(fmt::format("The prop template {} has id {} but is {} {}", prop->gameObject()->name(), prop->id,
                                           Zet::enumName(prop->pClass), list.size()));
        list.push_back(prop);
        // Pushed in the same step as the prop, which keeps template and prop at the same index.
        // This relies on propSources_ running parallel to props.
        propTemplates[prop->pClass].push_back(propSources_[i]);
        // Without propData the templates keep the price and purchase type they came with.
        if (!propData) continue;
        // The search does not stop at a match, so with two rows for the same prop the later one
        // wins; database rows therefore override those already in propList.
        for (const auto& row : propList.data)
            if (row.type == prop->pClass && row.id == prop->id) {
                prop->price = row.price;
                prop->purchaseType = row.purchase;
            }
    }
    // The references now sit in propTemplates by class; the flat list served only to pair them up.
    propSources_.clear();

    for (std::size_t i = 0; i < levelItem.size(); ++i) {
        CleanerItem* item = levelItem[i];
        auto& list = itemDictionary[item->pClass];
        if (item->id != static_cast<int>(list.size()))
            engine::Log::error(fmt::format("The cleaning item template {} has id {} but is {} {}", item->gameObject()->name(),
                                           item->id, Zet::enumName(item->pClass), list.size()));
        list.push_back(item);
        itemTemplates[item->pClass].push_back(itemSources_[i]);
    }
    itemSources_.clear();

    // The current value is passed as the fallback, so a missing save leaves the list as it stands.
    reward = SaveStore::load("RewardProp", reward);
    levelStar = SaveStore::load("Star", levelStar);
    modeLevelData = SaveStore::load("ModeLevelData", modeLevelData);
}

// Prop templates are registered under their record's resource path ("Props/<file>"), so the file
// names give each class its ids.
void DataManager::LoadProps() {
    for (const std::string& path : engine::Resources::list("Props", ".json")) {
        auto source = engine::Template::find(path);
        Props* prop = source ? source->prototype()->getComponent<Props>() : nullptr;
        // A skipped record goes into neither list, so the two stay parallel. Later props of that
        // class move down one place, which the id check in LoadCatalogues then reports.
        if (!prop) {
            engine::Log::error(fmt::format("The prop record {} has no prop template", path));
            continue;
        }
        props.push_back(prop);
        propSources_.push_back(std::move(source));
    }
}

// Cleaning-item templates are registered under their record's resource path ("LevelItem/<file>").
void DataManager::LoadLevelItems() {
    for (const std::string& path : engine::Resources::list("LevelItem", ".json")) {
        auto source = engine::Template::find(path);
        CleanerItem* item = source ? source->prototype()->getComponent<CleanerItem>() : nullptr;
        if (!item) {
            engine::Log::error(fmt::format("The cleaning item record {} has no template", path));
            continue;
        }
        levelItem.push_back(item);
        // Kept at the same index as the item above, because the sorting loop pairs the two lists
        // by position.
        itemSources_.push_back(std::move(source));
    }
}

engine::TemplateRef DataManager::ItemTemplate(Zet::PropClass pClass, int id) const {
    const auto it = itemTemplates.find(pClass);
    // Uses find, since indexing would add an entry and is not possible in a const method. An
    // unknown class, a negative id or one past the end gives null.
    if (it == itemTemplates.end() || id < 0 || id >= static_cast<int>(it->second.size())) return nullptr;
    return it->second[static_cast<std::size_t>(id)];
}

engine::TemplateRef DataManager::PropTemplate(Zet::PropClass pClass, int id) const {
    const auto it = propTemplates.find(pClass);
    if (it == propTemplates.end() || id < 0 || id >= static_cast<int>(it->second.size())) return nullptr;
    return it->second[id];
}

void DataManager::LoadTilePaint(Room* room, int tile, int paint) {
    if (!room) return;
    auto pick = [](const std::vector<engine::SpritePtr>& list, int index) {
        // An index outside the list gives null, so the old sprite is cleared rather than kept.
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
    };
    if (room->floorTile) room->floorTile->sprite = pick(Tile, tile);
    if (room->wallTile) room->wallTile->sprite = pick(Paint, paint);
    // Called after both sprites are assigned, so the room loads with the new pair.
    room->RoomLoad();
}

void DataManager::AddSeedRooms() {
    if (!roomDataFile) return;
    RoomDataList seed;
    try {
        nlohmann::json::parse(roomDataFile->text).get_to(seed);
    } catch (const nlohmann::json::exception&) {
        // Quiet on purpose of control flow: a seed that does not parse adds nothing, and the rooms
        // already loaded stay as they are.
        return;
    }
    // Rooms are matched by position, not by id: with two saved and five in the seed, only seed
    // entries 2 to 4 are added, and the saved ones stay untouched.
    for (std::size_t i = roomDataList.roomData.size(); i < seed.roomData.size(); ++i)
        roomDataList.roomData.push_back(seed.roomData[i]);
}

void DataManager::ComputeLevel() {
    const auto& table = dataList.data;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // allstar is added to and not reset, so a second call on the same object would count the
        // table twice.
        allstar += table[i].Exp;
        // With Exp values 5, 10 and 20, twelve stars fail 12 < 5 and pass 12 < 15, giving level 1.
        // The comparison is strict, so exactly 5 stars already reach level 1.
        if (star < allstar) {
            level = static_cast<int>(i);
            return;
        }
    }
    // Stars past the whole table: stay on the last level instead of falling back to the first.
    if (!table.empty()) level = static_cast<int>(table.size()) - 1;
}

int DataManager::StarsBeforeLevel() const {
    int sum = 0;
    // Capped at the table's size, so a level beyond it cannot read past the end.
    const int end = std::min(level, static_cast<int>(dataList.data.size()));
    for (int i = 0; i < end; ++i) sum += dataList.data[i].Exp;
    return sum;
}

int DataManager::LevelTarget() const {
    // An empty table or a level outside it gives a target of 0.
    if (level < 0 || level >= static_cast<int>(dataList.data.size())) return 0;
    return dataList.data[level].Exp;
}

void DataManager::Progress() {
    // Only the presence of the key counts, not its value.
    eff = Prefs::hasKey("progressEff");
    if (!levelText) return;
    levelText->setText(std::to_string(level + 1));
    // Stars within the current level: with Exp 5, 10, 20 and twelve stars, the five for level 0
    // are taken off and the bar shows 7 of 10.
    const int cur = star - StarsBeforeLevel();
    const int target = LevelTarget();
    if (starProgress) starProgress->setMaxValue(static_cast<float>(target));

    if (!eff) {
        SetGemText(Prefs::getInt("Gem"));
        ShowProgress(static_cast<float>(cur), target);
        return;
    }

    const int prevGem = Prefs::getInt("PrevGem");
    const int gemNow = Prefs::getInt("Gem");
    // Shows the earlier balance first, so that the delayed count has something to rise from.
    SetGemText(prevGem);
    engine::Handle<DataManager> self(this);
    engine::tweens::counter(prevGem, gemNow, 1.5f, [self](int shown) {
        if (self) self->SetGemText(shown);
    })
        .setDelay(2.0f)
        .setTarget(this);
    if (gemEff) gemEff->setActive(true);

    auto fillBar = [self, cur, target](float duration) {
        if (!self) return;
        // Shared because the tween goes on reading and writing the value after this lambda has
        // returned.
        auto shown = std::make_shared<float>(0.0f);
        engine::tweens::to<float>([shown] { return *shown; },
                                  [self, shown, target](float v) {
                                      *shown = v;
                                      if (self) self->ShowProgress(v, target);
                                  },
                                  static_cast<float>(cur), duration)
            .setTarget(self.get());
    };

    if (Prefs::getInt("LevelUp") == 1) {
        // Reset at once, so the level-up is not shown again at the next start even if this scene
        // ends before the animation does.
        Prefs::setInt("LevelUp", 0);
        // The label normally shows level + 1, so the bare level is the previous one: on reaching
        // level 3 it reads "3" with a full bar, then changes to "4".
        levelText->setText(std::to_string(level));
        if (progress) progress->setText("");
        if (starProgress) starProgress->setValue(starProgress->maxValue());
        engine::tweens::delayedCall(2.5f, [self, fillBar] {
            // Checked again because 2.5 seconds have passed and the component or its label may be
            // gone.
            if (!self || !self->levelText) return;
            engine::Transform* badge = self->levelText->transform()->parent();
            auto showNewLevel = [self, fillBar] {
                if (!self) return;
                if (self->levelText) self->levelText->setText(std::to_string(self->level + 1));
                fillBar(0.5f);
            };
            // Without a parent there is nothing to punch, so the new level appears directly
            // instead of after the animation.
            if (!badge) {
                showNewLevel();
                return;
            }
            engine::tweens::punchScale(badge, self->transform()->localScale(), 0.75f, 3, 1.0f).onComplete(showNewLevel);
        }).setTarget(this);
    } else {
        // Without a level-up the bar waits at zero for three seconds and then fills to the current
        // stars in 1.5.
        if (starProgress) starProgress->setValue(0);
        if (progress) progress->setText(fmt::format("0/{}", target));
        engine::tweens::delayedCall(3.0f, [fillBar] { fillBar(1.5f); }).setTarget(this);
    }
}

void DataManager::ShowProgress(float value, int target) {
    // The tween passes through fractions; rounding down keeps the label from showing a star before
    // the bar has reached it.
    if (progress) progress->setText(fmt::format("{}/{}", static_cast<int>(std::floor(value)), target));
    if (starProgress) starProgress->setValue(value);
}

void DataManager::SetGemText(int value) {
    if (gem) gem->setText(std::to_string(value));
}

// "Gem" takes the change at once, so a kill mid-count loses nothing and the shop's balance test
// sees the real balance; only the label counts. A new count replaces a running one.
void DataManager::BuyProp(int price) { ChangeGem(-price, 0.0f, 0.5f); }

void DataManager::AdsGem(int value) { ChangeGem(value, 1.0f, 0.5f); }

void DataManager::ChangeGem(int delta, float delay, float duration) {
    const int from = Prefs::getInt("Gem");
    // With 100 gems and a price of 30, the store holds 70 at once while the label runs from 100 to
    // 70.
    Prefs::setInt("Gem", from + delta);
    // Two counts running together would both write the label, so the older one is ended first.
    gemCount_.kill();
    engine::Handle<DataManager> self(this);
    gemCount_ = engine::tweens::counter(from, from + delta, duration, [self](int shown) {
                    if (self) self->SetGemText(shown);
                })
                    .setDelay(delay)
                    .setTarget(this);
}

void DataManager::SavePuchasedProp(int propClass) {
    const auto pClass = static_cast<Zet::PropClass>(propClass);
    // The key is the class name, the same one LoadCatalogues reads. The purchase must already be
    // in purchasedProps, since this method only writes the list.
    SaveStore::save(Zet::enumName(pClass), ConvertListToString(purchasedProps[pClass]));
}

void DataManager::AddRewardItem(Zet::PropClass pClass, int id) {
    reward.push_back({pClass, id});
    SaveRewardItem();
}

void DataManager::SaveRewardItem() { SaveStore::save("RewardProp", reward); }

void DataManager::SaveLevelMode() {
    Prefs::setString("Star", ConvertListToString(levelStar));
    // LoadCatalogues takes levelStar back through SaveStore, so this has to be written in the type
    // it loads.
    SaveStore::save("Star", levelStar);
    SaveStore::save("ModeLevelData", modeLevelData);
}

void DataManager::WriterJSon() {
    const auto path = RoomDataPath();
    engine::Log::info(path.string());
    if (!engine::store::writeAtomic(path, nlohmann::json(roomDataList).dump()))
        engine::Log::error(fmt::format("Could not write the room layouts to {}", path.string()));
    // level counts from 0, so these are the player levels shown as 4, 9 and 15. Saving again at
    // one of them does nothing once room 2 is open.
    if (level == 3 || level == 8 || level == 14) OpenRoomAtLeast(2);
    // Moves only from 0 to 1, so a later stage is not set back by another save.
    if (Prefs::getInt("Dialogue") == 0) Prefs::setInt("Dialogue", 1);
}

void DataManager::ReloadScene() {
    auto& scenes = engine::Engine::current().scenes();
    // Loads the active scene again by name, so this component is created anew and reads its state
    // from the stores; changes not yet saved are lost.
    scenes.loadScene(scenes.activeScene().name);
}

void DataManager::ChangeRoom() {
    // Raised for exactly 1: once room 2 is open, the event no longer comes from here.
    if (Prefs::getInt("Open Room") != 1) return;
    if (EventManager* hub = EventManager::instance()) hub->changeRoom.raise(1);
}

std::vector<int> DataManager::ConvertStringToList(std::string_view text) {
    std::vector<int> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Capping at the text's length lets a last number without a slash count too. The next
        // start then lies past the end and finishes the loop.
        const std::size_t end = std::min(text.find('/', start), text.size());
        int value = 0;
        // Empty or unreadable pieces are left out rather than read as 0: "3/x//7" gives {3, 7}.
        if (end > start && parseNumber(text.substr(start, end - start), value)) out.push_back(value);
        start = end + 1;
    }
    return out;
}

std::string DataManager::ConvertListToString(const std::vector<int>& list) {
    // A lone slash stands for the empty list and reads back as one.
    if (list.empty()) return "/";
    std::string out;
    for (int v : list) out += std::to_string(v) + "/";
    return out;
}

std::optional<DataManager::PlacedProp> DataManager::ParsePlacedProp(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The position just past the end acts as a final separator, so a last piece without a
        // closing bracket is still taken.
        if (i < text.size() && !isSeparator(text[i])) continue;
        const auto part = text.substr(start, i - start);
        // Drops the empty pieces between neighbouring separators: "4+12+1+(1.500, -2.000, 0.000)"
        // has one between the third plus and the bracket and one after the closing bracket,
        // leaving six parts.
        if (!part.empty() && !isBlank(part)) parts.push_back(part);
        start = i + 1;
    }
    // Anything but id, sorting order, side and three coordinates is refused whole, as is a part
    // that does not parse.
    if (parts.size() != 6) return std::nullopt;
    PlacedProp p;
    if (!parseNumber(parts[0], p.id) || !parseNumber(parts[1], p.sortingOrder) || !parseNumber(parts[2], p.side) ||
        !parseNumber(parts[3], p.position.x) || !parseNumber(parts[4], p.position.y) ||
        !parseNumber(parts[5], p.position.z))
        return std::nullopt;
    return p;
}

std::string DataManager::FormatPlacedProp(const PlacedProp& p) {
    // Coordinates keep three decimals, so 1.23456 comes back as 1.235. The separators must match
    // those isSeparator knows.
    return fmt::format("{}+{}+{}+({:.3f}, {:.3f}, {:.3f})", p.id, p.sortingOrder, p.side, p.position.x, p.position.y,
                       p.position.z);
}

void to_json(nlohmann::json& j, const DataManager::Data& d) { j = {{"Id", d.Id}, {"Exp", d.Exp}}; }
void from_json(const nlohmann::json& j, DataManager::Data& d) {
    d.Id = engine::numberOr(j, "Id", 0);
    d.Exp = engine::numberOr(j, "Exp", 0);
}
void to_json(nlohmann::json& j, const DataManager::DataList& d) { j = {{"data", d.data}}; }
void from_json(const nlohmann::json& j, DataManager::DataList& d) {
    // value throws when j is not an object; DeserializeJSON catches that and logs it.
    d.data = j.value("data", std::vector<DataManager::Data>{});
}

void to_json(nlohmann::json& j, const DataManager::RoomData& d) {
    nlohmann::json props = nlohmann::json::object();
    // Classes are stored by name and not by number, so reordering the enum does not shift saved
    // props to another class.
    for (const auto& [pClass, list] : d.props) props[Zet::enumName(pClass)] = list;
    j = {{"id", d.id}, {"clean", d.clean}, {"Tile", d.Tile}, {"Paint", d.Paint}, {"props", std::move(props)}};
}
void from_json(const nlohmann::json& j, DataManager::RoomData& d) {
    d.id = engine::numberOr(j, "id", 0);
    d.clean = engine::numberOr(j, "clean", 0);
    d.Tile = engine::numberOr(j, "Tile", 0);
    d.Paint = engine::numberOr(j, "Paint", 0);
    // Emptied first because the target may hold props already, and a record without "props" has to
    // end up with none.
    d.props.clear();
    const auto it = j.find("props");
    if (it == j.end() || !it->is_object()) return;
    for (const auto& [key, list] : it->items()) {
        const auto pClass = Zet::parseEnum<Zet::PropClass>(key);
        // A class name the enum does not know is skipped, and the rest of the room still loads.
        if (!pClass) continue;
        auto& texts = d.props[*pClass];
        // Entries that are not strings are passed over; a value that is not an array leaves the
        // class with an empty list.
        if (list.is_array())
            for (const auto& entry : list)
                if (entry.is_string()) texts.push_back(entry.get<std::string>());
    }
}
void to_json(nlohmann::json& j, const DataManager::RoomDataList& d) { j = {{"roomData", d.roomData}}; }
void from_json(const nlohmann::json& j, DataManager::RoomDataList& d) {
    d.roomData = j.value("roomData", std::vector<DataManager::RoomData>{});
}

void to_json(nlohmann::json& j, const DataManager::ItemData& d) { j = {{"pClass", d.pClass}, {"id", d.id}}; }
void from_json(const nlohmann::json& j, DataManager::ItemData& d) {
    d.pClass = j.value("pClass", Zet::PropClass::Tile);
    d.id = engine::numberOr(j, "id", 0);
}
