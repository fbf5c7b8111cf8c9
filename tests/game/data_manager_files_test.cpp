// The data store over damaged or replaced files: the room layouts and the saved progress.

#include <gtest/gtest.h>

#include <filesystem>

#include "data_manager_fixture.h"
#include "engine/store/file.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"

namespace data_manager_test {
namespace {

using engine::LogLevel;
using engine::Prefs;
using engine::SaveStore;
namespace fs = std::filesystem;

// The += operator appends to the name without a separator, giving RoomData.json.damaged beside the
// original.
fs::path asideOf(const fs::path& p) { return fs::path(p) += ".damaged"; }

TEST_F(DataManagerTest, ADirectoryInPlaceOfTheLayoutFileCostsNoStars) {
    SaveStore::save("Star", std::vector<int>{1, 2, 3});
    Prefs::setString("Star", "1/2/3/");
    // The child makes the directory non-empty, so neither fs::remove nor renaming a file over it
    // can clear the path.
    fs::create_directories(DataManager::RoomDataPath() / "inside");
    restart();
    engine::Log::Capture log;
    DataManager* store = nullptr;
    ASSERT_NO_THROW(store = makeStore());
    EXPECT_EQ(log.count(LogLevel::Warning, "it is a directory"), 1);
    EXPECT_EQ(store->roomDataList.roomData.size(), 4u);  // the seed layouts
    EXPECT_EQ(store->levelStar, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(store->star, 6);
    // Saving after the failed layout load is what would write an empty star list over the stored
    // one, so both copies, the SaveStore list and the Prefs text, are read again after a restart.
    store->SaveLevelMode();
    restart();
    EXPECT_EQ(SaveStore::load<std::vector<int>>("Star"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Prefs::getString("Star"), "1/2/3/");
}

TEST_F(DataManagerTest, ADamagedLayoutFileIsSetAsideNotOverwritten) {
    const std::string damaged = "{\"roomData\": [ {\"id\": ";
    ASSERT_TRUE(engine::store::writeAtomic(DataManager::RoomDataPath(), damaged));
    engine::Log::Capture log;
    auto* store = makeStore();
    EXPECT_EQ(log.count(LogLevel::Warning, "moved to RoomData.json.damaged"), 1);
    // The next save writes to the original path. The broken text is compared after it, to show
    // that the copy set aside keeps the same bytes.
    store->WriterJSon();
    EXPECT_EQ(engine::store::readAll(asideOf(DataManager::RoomDataPath())), damaged);
    restart();
    EXPECT_EQ(makeStore()->roomDataList.roomData.size(), 4u);
}

TEST_F(DataManagerTest, ADeeplyNestedLayoutFileIsSetAside) {
    // The brackets balance, so it is the depth of 100000 arrays that makes this file unusable, not
    // its syntax. A parser that recurses once per level could run out of stack here.
    ASSERT_TRUE(engine::store::writeAtomic(DataManager::RoomDataPath(),
                                           "{\"roomData\":" + std::string(100000, '[') + std::string(100000, ']') + "}"));
    auto* store = makeStore();
    EXPECT_EQ(store->roomDataList.roomData.size(), 4u);
    EXPECT_TRUE(fs::exists(asideOf(DataManager::RoomDataPath())));
}

// The long integers do not fit even in 64 bits, and converting an out-of-range floating value to
// int is undefined in C++, so the range has to be checked before the conversion. Each bad number
// becomes 0 by itself: "clean" and "Paint" keep their values, and the star list keeps its length
// and order as 1, 0, 2.
TEST_F(DataManagerTest, NumbersOutsideAnIntGiveTheDefaultAndALogLine) {
    ASSERT_TRUE(engine::store::writeAtomic(DataManager::RoomDataPath(),
                                           R"({"roomData":[{"id":99999999999999999990,"clean":1,"Tile":2e99,"Paint":3}]})"));
    SaveStore::save("Star", nlohmann::json::parse("[1, 31111111111111111111, 2]"));
    SaveStore::save("ModeLevelData", nlohmann::json::parse("[[0, 3], [1, -1e300]]"));
    restart();
    engine::Log::Capture log;
    auto* store = makeStore();
    ASSERT_EQ(store->roomDataList.roomData.size(), 4u);  // rooms the file lacks come from the seed
    const auto& room = store->roomDataList.roomData[0];
    EXPECT_EQ(room.id, 0);
    EXPECT_EQ(room.clean, 1);
    EXPECT_EQ(room.Tile, 0);
    EXPECT_EQ(room.Paint, 3);
    EXPECT_EQ(log.count(LogLevel::Warning, "RoomData.json: \"id\" holds"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "RoomData.json: \"Tile\" holds"), 1);
    EXPECT_EQ(store->levelStar, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(log.count(LogLevel::Warning, "SaveFile.json: \"Star\" holds"), 1);
    EXPECT_EQ(store->modeLevelData, (std::map<int, int>{{0, 3}, {1, 0}}));
    // The replaced id is what gets saved, so the file holds 0 from here on.
    store->WriterJSon();
    const auto text = engine::store::readAll(DataManager::RoomDataPath());
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text)["roomData"][0]["id"], 0);
}

}  // namespace
}  // namespace data_manager_test
