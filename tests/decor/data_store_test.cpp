// The data store's room-opening keys and the seed rooms a saved layout lacks.

#include <gtest/gtest.h>

#include "engine/store/file.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "game/data_manager_fixture.h"

namespace {

using data_manager_test::DataManagerTest;
using engine::Prefs;

// Prepares preferences, saved stars or a room file first, then builds a data store and reads back
// what it wrote or loaded. The parameterized cases go through WriterJSon, while the two fixture
// tests look at the store as makeStore leaves it. The order matters: keys and files have to be in
// place before makeStore runs.
struct OpenRoomCase {
    const char* name;
    int stars;  // the shipped table: level n starts at 5 n (n + 1) / 2 stars
    int storedRoom;  // -1: no key
    int roomAfter;
    bool startsBuilding;
};

class OpenRoomOnSave : public DataManagerTest, public ::testing::WithParamInterface<OpenRoomCase> {};

// "Open Room" only rises, and "Start Building" comes with a rise only.
TEST_P(OpenRoomOnSave, OnlyRises) {
    const auto& c = GetParam();
    engine::SaveStore::save("Star", std::vector<int>{c.stars});
    // A negative room leaves the key unset, so the first case covers a save that has never opened
    // a room.
    if (c.storedRoom >= 0) Prefs::setInt("Open Room", c.storedRoom);
    auto* store = makeStore();
    store->WriterJSon();
    EXPECT_EQ(Prefs::getInt("Open Room", -1), c.roomAfter);
    EXPECT_EQ(Prefs::hasKey("Start Building"), c.startsBuilding);
}

INSTANTIATE_TEST_SUITE_P(Levels, OpenRoomOnSave,
                         ::testing::Values(OpenRoomCase{"Level3Opens", 30, -1, 2, true},
                                           OpenRoomCase{"Level3RaisesRoom1", 30, 1, 2, true},
                                           OpenRoomCase{"Level8AlreadyOpen", 180, 2, 2, false},
                                           OpenRoomCase{"Level8KeepsRoom3", 180, 3, 3, false},
                                           OpenRoomCase{"Level9LeavesIt", 225, 3, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerTest, ALevelUpToTheFourthLevelKeepsALaterRoomOpen) {
    Prefs::setInt("LevelUp", 1);
    Prefs::setInt("Open Room", 3);
    engine::SaveStore::save("Star", std::vector<int>{30});
    auto* store = makeStore();
    // Levels count from 0, so 30 stars (5 * 3 * 4 / 2) is level 3, the fourth. That level opens
    // room 2 in the cases above, yet the stored 3 must survive.
    ASSERT_EQ(store->level, 3);
    EXPECT_EQ(Prefs::getInt("Open Room"), 3);
    EXPECT_FALSE(Prefs::hasKey("Start Building"));
}

TEST_F(DataManagerTest, RoomsMissingFromTheSavedFileComeFromTheSeed) {
    ASSERT_TRUE(engine::store::writeAtomic(DataManager::RoomDataPath(),
                                           R"({"roomData":[{"id":0,"clean":1,"Tile":2,"Paint":1,"props":{"Bed":[]}}]})"));
    auto* store = makeStore();
    ASSERT_EQ(store->roomDataList.roomData.size(), 4u);
    EXPECT_EQ(store->roomDataList.roomData[0].Tile, 2);
    // Saved room 0 lists just Bed, and its other classes are not filled from the seed.
    EXPECT_TRUE(store->roomDataList.roomData[0].props[Zet::PropClass::Window].empty());
    EXPECT_EQ(store->roomDataList.roomData[3].id, 3);
    EXPECT_EQ(store->roomDataList.roomData[3].props.size(), 14u);
}

}  // namespace
