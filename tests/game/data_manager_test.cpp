// The data store's creation step: created keys, layouts, catalogues, stars and the player level.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VeltoSdk/VeltoSdk/VeltoConfig.h"
#include "data_manager_fixture.h"
#include "engine/store/file.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"

namespace data_manager_test {
namespace {

using engine::Prefs;
using engine::SaveStore;
using Zet::PropClass;

TEST_F(DataManagerTest, FirstRunCreatesTheKeysAndTheLayoutFile) {
    // The file has to be absent here, or the later comparison with the seed text would not show
    // that the store wrote it.
    ASSERT_FALSE(std::filesystem::exists(DataManager::RoomDataPath()));
    auto* store = makeStore();

    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(DataManager::instance(), store);
    EXPECT_TRUE(Prefs::hasKey("Gem"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::getInt("Gem", -1), 0);
    EXPECT_EQ(Prefs::getInt("OpenLevel", -1), 0);
    EXPECT_TRUE(Prefs::hasKey("Star"));
    EXPECT_EQ(Prefs::getString("Star", "x"), "");
    // Item 0 of each class is owned from the start. The saved form is a list with a slash after
    // each number, so "0/" reads back as {0}.
    for (int c = 0; c < 16; ++c) {
        const auto pClass = static_cast<PropClass>(c);
        EXPECT_EQ(SaveStore::load<std::string>(Zet::enumName(pClass)), "0/");
        EXPECT_EQ(store->purchasedProps.at(pClass), std::vector<int>{0});
    }
    EXPECT_EQ(engine::store::readAll(DataManager::RoomDataPath()), store->roomDataFile->text);
    ASSERT_EQ(store->roomDataList.roomData.size(), 4u);
    EXPECT_EQ(store->roomDataList.roomData[0].props.at(PropClass::Bed),
              std::vector<std::string>{"0+536+0+(-2.500, 1.750, -0.500)"});
    // Tile is not among the props of this room; a room holds its tile choice in an int field of
    // its own.
    EXPECT_EQ(store->roomDataList.roomData[3].props.size(), 14u);
    EXPECT_EQ(store->roomDataList.roomData[3].props.count(PropClass::Tile), 0u);
}

// Creation fills in missing keys and must not reset existing ones, or a player would lose gems and
// purchases at the next launch.
TEST_F(DataManagerTest, KeepsValuesThatAlreadyExist) {
    Prefs::setInt("Gem", 55);
    Prefs::setString("Star", "2/");
    SaveStore::save("Bed", std::string("0/4/"));
    auto* store = makeStore();
    EXPECT_EQ(Prefs::getInt("Gem"), 55);
    EXPECT_EQ(Prefs::getString("Star"), "2/");
    EXPECT_EQ(store->purchasedProps.at(PropClass::Bed), (std::vector<int>{0, 4}));
}

TEST_F(DataManagerTest, ReadsTheSavedLayoutFileInsteadOfTheSeed) {
    // The raw string needs the json delimiter because the text itself contains a bracket followed
    // by a quote, which would end a plain raw string early.
    ASSERT_TRUE(engine::store::writeAtomic(
        DataManager::RoomDataPath(),
        R"json({"roomData":[{"id":0,"clean":1,"Tile":2,"Paint":-1,"props":{"Chair":["1+5+0+(0.000, 0.000, 0.000)"],"7":[],"Nope":["x"]}}]})json"));
    auto* store = makeStore();
    ASSERT_EQ(store->roomDataList.roomData.size(), 4u);  // rooms the file lacks come from the seed
    const auto& room = store->roomDataList.roomData[0];
    EXPECT_EQ(room.clean, 1);
    EXPECT_EQ(room.Tile, 2);
    EXPECT_EQ(room.Paint, -1);
    EXPECT_EQ(room.props.size(), 1u);  // "7" is Chair by number; unknown classes are dropped
    EXPECT_EQ(room.props.at(PropClass::Chair).size(), 1u);
}

TEST_F(DataManagerTest, ADamagedLayoutFilePlaysOnTheSeed) {
    // The text stops in the middle of a value, as after an interrupted write.
    ASSERT_TRUE(engine::store::writeAtomic(DataManager::RoomDataPath(), "{\"roomData\": [ {\"id\": "));
    engine::Log::Capture log;
    auto* store = makeStore();
    EXPECT_EQ(store->roomDataList.roomData.size(), 4u);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot be read"), 1);
}

TEST_F(DataManagerTest, WriterJSonWritesClassNamesAndReadsBack) {
    auto* store = makeStore();
    store->roomDataList.roomData[1].Tile = 2;
    store->roomDataList.roomData[1].props[PropClass::Table].push_back("4+300+3+(1.000, 2.000, 0.000)");
    store->WriterJSon();

    const auto text = engine::store::readAll(DataManager::RoomDataPath());
    ASSERT_TRUE(text);
    // The layout is written as one line, without indentation.
    EXPECT_EQ(text->find('\n'), std::string::npos);
    const auto j = nlohmann::json::parse(*text);
    EXPECT_EQ(j["roomData"][1]["props"]["Table"][0], "4+300+3+(1.000, 2.000, 0.000)");

    // The second store has to get the change from the file, since the first one held it in memory.
    // One Table entry after the round trip means that it was neither lost nor doubled.
    restart();
    auto* again = makeStore();
    EXPECT_EQ(again->roomDataList.roomData[1].Tile, 2);
    EXPECT_EQ(again->roomDataList.roomData[1].props.at(PropClass::Table).size(), 1u);
}

struct SaveAtLevel {
    int stars;  // with the shipped table of 5, 10, 15, ... stars per level
    int level;
    bool opensRoom;
};

// Each case saves the layout once at a given player level, to see which keys that save writes.
class LayoutSaveAtLevel : public DataManagerTest, public ::testing::WithParamInterface<SaveAtLevel> {};

// By the formula below, level 3 starts at 5 * 3 * 4 / 2 = 30 stars, so 29 is still level 2, and 49
// is the last count before level 4 at 50. The values 180, 225, 525 and 600 are the first counts of
// levels 8, 9, 14 and 15. "Dialogue" is set at all of these levels, the two room keys at 3, 8 and
// 14.
TEST_P(LayoutSaveAtLevel, OpensTheThirdRoomAtLevels3_8And14) {
    SaveStore::save("Star", std::vector<int>{GetParam().stars});
    auto* store = makeStore();
    // Stops here if the level is not the expected one, so that a changed table is not mistaken for
    // a fault in the save.
    ASSERT_EQ(store->level, GetParam().level);
    EXPECT_EQ(Prefs::getInt("Dialogue"), 0);
    store->WriterJSon();
    EXPECT_EQ(Prefs::getInt("Dialogue"), 1);
    // hasKey is used because a missing key and a stored 0 must not look alike.
    EXPECT_EQ(Prefs::hasKey("Open Room"), GetParam().opensRoom);
    EXPECT_EQ(Prefs::hasKey("Start Building"), GetParam().opensRoom);
    if (GetParam().opensRoom) {
        EXPECT_EQ(Prefs::getInt("Open Room"), 2);
        EXPECT_EQ(Prefs::getInt("Start Building"), 1);
    }
}

// Level n starts at 5 * n * (n + 1) / 2 stars.
INSTANTIATE_TEST_SUITE_P(Levels, LayoutSaveAtLevel,
                         ::testing::Values(SaveAtLevel{0, 0, false}, SaveAtLevel{29, 2, false}, SaveAtLevel{30, 3, true},
                                           SaveAtLevel{49, 3, true}, SaveAtLevel{180, 8, true},
                                           SaveAtLevel{225, 9, false}, SaveAtLevel{525, 14, true},
                                           SaveAtLevel{600, 15, false}));

struct LevelCase {
    std::vector<int> stars;
    // star is the sum of the list, level is an index from 0, and allstar is the running total at
    // which that level ends: 5, 15 or 30 with the short table.
    int star, level, allstar;
};

class PlayerLevel : public DataManagerTest, public ::testing::WithParamInterface<LevelCase> {};

// Reaching a total moves on to the next level: 5 stars give level 1 and 15 give level 2, while 14
// stay on level 1. With 35 stars the table is used up, so level 2 and its total of 30 remain.
TEST_P(PlayerLevel, FollowsTheTable) {
    SaveStore::save("Star", GetParam().stars);
    auto* store = makeStore([](DataManager& s) { s.dataFile = shortTable(); });
    EXPECT_EQ(store->levelStar, GetParam().stars);
    EXPECT_EQ(store->star, GetParam().star);
    EXPECT_EQ(store->level, GetParam().level);
    EXPECT_EQ(store->allstar, GetParam().allstar);
}

// Stars past the whole table stay on its last level.
INSTANTIATE_TEST_SUITE_P(Stars, PlayerLevel,
                         ::testing::Values(LevelCase{{}, 0, 0, 5}, LevelCase{{3, 2}, 5, 1, 15},
                                           LevelCase{{5, 5, 4}, 14, 1, 15}, LevelCase{{15}, 15, 2, 30},
                                           LevelCase{{30, 5}, 35, 2, 30}));

TEST_F(DataManagerTest, AMissingLevelTableIsLoggedAndLeftEmpty) {
    engine::Log::Capture log;
    auto* store = makeStore([](DataManager& s) { s.dataFile = nullptr; });
    EXPECT_EQ(log.count(engine::LogLevel::Error, "No level data file assigned."), 1);
    EXPECT_TRUE(store->dataList.data.empty());
    EXPECT_EQ(store->level, 0);
}

TEST_F(DataManagerTest, ADamagedLevelTableIsLoggedAndTheStoreStillLoads) {
    engine::Log::Capture log;
    auto* store = makeStore([](DataManager& s) { s.dataFile = textAsset("LevelData", R"({"data":[{"Id":0,)"); });
    // A table that does not parse is reported with the same message as a missing one.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "No level data file assigned."), 1);
    EXPECT_TRUE(store->dataList.data.empty());
    EXPECT_EQ(store->level, 0);
    // The owned items must load even though the table failed. Indexing would add an empty list for
    // an absent class, which still differs from {0}.
    EXPECT_EQ(store->purchasedProps[Zet::PropClass::Toilet], std::vector<int>{0});
}

// Ten entries of 3 make 30 stars, the first count of level index 3. Creation itself writes the
// keys: no step has run, as started() shows. The room written here is 1, unlike the 2 that a
// layout save writes.
TEST_F(DataManagerTest, LevelUpToTheFourthLevelOpensTheSecondRoomBeforeAnyStart) {
    Prefs::setInt("LevelUp", 1);
    SaveStore::save("Star", std::vector<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    auto* store = makeStore();
    ASSERT_EQ(store->level, 3);
    EXPECT_FALSE(store->started());
    EXPECT_EQ(Prefs::getInt("Open Room"), 1);
    EXPECT_EQ(Prefs::getInt("Start Building"), 1);
}

TEST_F(DataManagerTest, LevelUpToAnotherLevelLeavesTheRoomsAlone) {
    Prefs::setInt("LevelUp", 1);
    // 20 stars lie between 15 and 30, which is level index 2, so the flag alone is not enough to
    // open a room.
    SaveStore::save("Star", std::vector<int>{20});
    makeStore();
    EXPECT_FALSE(Prefs::hasKey("Open Room"));
    EXPECT_FALSE(Prefs::hasKey("Start Building"));
}

TEST_F(DataManagerTest, SavedProgressSurvivesARestart) {
    auto* store = makeStore();
    store->purchasedProps[PropClass::Chair].push_back(3);
    store->SavePuchasedProp(static_cast<int>(PropClass::Chair));
    store->AddRewardItem(PropClass::Bed, 2);
    store->AddRewardItem(PropClass::Carpet, 1);
    // Removing the Bed reward before the save checks that a removal is stored too, not just
    // additions.
    store->reward.erase(store->reward.begin());
    store->SaveRewardItem();
    store->levelStar = {3, 5};
    store->modeLevelData = {{0, 3}, {1, 5}};
    store->SaveLevelMode();
    EXPECT_EQ(SaveStore::load<std::string>("Chair"), "0/3/");
    EXPECT_EQ(Prefs::getString("Star"), "3/5/");

    restart();
    auto* again = makeStore();
    EXPECT_EQ(again->purchasedProps.at(PropClass::Chair), (std::vector<int>{0, 3}));
    EXPECT_EQ(again->reward, (std::vector<DataManager::ItemData>{{PropClass::Carpet, 1}}));
    EXPECT_EQ(again->levelStar, (std::vector<int>{3, 5}));
    EXPECT_EQ(again->modeLevelData, (std::map<int, int>{{0, 3}, {1, 5}}));
    // No star total was set before the restart; it is added up again from the loaded list, 3 + 5.
    EXPECT_EQ(again->star, 8);
}

TEST_F(DataManagerTest, LoadsTileAndPaintSpritesAfterTheDesignerLists) {
    auto designer = engine::Sprite::create(nullptr, engine::Rect{0, 0, 10, 10});
    auto* store = makeStore([&](DataManager& s) { s.Tile.push_back(designer); });
    // The designer's sprite keeps index 0 and the four loaded ones follow it, so loaded tiles move
    // up by one. Paint has no designer entry, and its loaded sprites start at 0.
    ASSERT_EQ(store->Tile.size(), 5u);
    EXPECT_EQ(store->Tile[0], designer);
    EXPECT_EQ(store->Tile[1]->name(), "tile_wood");
    EXPECT_EQ(store->Tile[3]->name(), "tile_check");
    ASSERT_EQ(store->Paint.size(), 4u);
    EXPECT_EQ(store->Paint[1]->name(), "paint_mint");
}

// Builds one price list in memory. Each row also carries a class of its own, separate from the
// asset's type.
std::shared_ptr<ModeDecorData> decorAsset(PropClass type, std::vector<Zet::ItemData> rows) {
    auto a = std::make_shared<ModeDecorData>();
    a->type = type;
    a->datas = std::move(rows);
    return a;
}

TEST_F(DataManagerTest, FlattensThePriceListsAssetByAsset) {
    using Zet::PurchaseType;
    auto* store = makeStore([](DataManager& s) {
        s.ItemDatabase = {decorAsset(PropClass::Bed, {{PropClass::Bed, 0, PurchaseType::Gem, 10},
                                                      {PropClass::Bed, 1, PurchaseType::Reward, 0}}),
                          nullptr, decorAsset(PropClass::Chair, {{PropClass::Chair, 0, PurchaseType::Gem, 5}})};
    });
    // The empty slot between the two assets is skipped: 2 + 0 + 1 rows, in the order of the assets
    // and of the rows within each.
    ASSERT_EQ(store->propList.data.size(), 3u);
    EXPECT_EQ(store->propList.data[1].purchase, PurchaseType::Reward);
    EXPECT_EQ(store->propList.data[2].type, PropClass::Chair);
}

TEST_F(DataManagerTest, FreeAdsMakesEveryRowFree) {
    auto config = Velto::VeltoConfig::CONFIG();
    ASSERT_TRUE(config);
    // The flag goes on the shared config before the store is made, because the price rows are
    // built during creation. Both the Gem row and the Reward row must come out as Free.
    config->freeAds = true;
    auto* store = makeStore([](DataManager& s) {
        s.ItemDatabase = {decorAsset(PropClass::Bed, {{PropClass::Bed, 0, Zet::PurchaseType::Gem, 10},
                                                      {PropClass::Bed, 1, Zet::PurchaseType::Reward, 0}})};
    });
    for (const auto& row : store->propList.data) EXPECT_EQ(row.purchase, Zet::PurchaseType::Free);
}

TEST_F(DataManagerTest, TheLastCreatedStoreIsTheInstance) {
    auto* first = makeStore();
    auto* second = makeStore();
    EXPECT_EQ(DataManager::instance(), second);
    engine::destroy(second->gameObject());
    step();
    // The first store still exists, but the instance does not fall back to it when the second one
    // goes.
    EXPECT_EQ(DataManager::instance(), nullptr);
    (void)first;
}

}  // namespace
}  // namespace data_manager_test
