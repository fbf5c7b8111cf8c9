/*
 * Checks the content and the saved progress that the puzzle runs on. One group reads the shipped
 * settings, levels and stage texts. A second writes a few files into a folder of its own and
 * rebuilds the engine over it, to see how the loaders take odd or missing content. The last
 * changes the progress values and follows them through a pause, a quit and a restart. In the
 * second group the files must be written before useContent is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelHelper.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/store/block.h"
#include "support/engine_fixture.h"

using Game::DataRoomSort;
using Game::FactoryRoomSort;
using Game::LevelHelper;
using Game::RoomSort::LevelMaster;

namespace {

// An engine over a content folder holding only the files a test writes.
class OwnContentTest : public testing_support::EngineTest {
protected:
    // Several of these tests cause errors on purpose, so the log is kept from being echoed.
    OwnContentTest() { engine::Log::setEcho(false); }

    void write(const std::string& resourcePath, const std::string& text) {
        auto file = content_.path() / "Resources" / resourcePath;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the next call.
        std::ofstream(file) << text;
    }
    void useContent() {
        // The old engine is destroyed first, so two never exist at once. The rest of the
        // configuration is kept and only the content path changes.
        engine_.reset();
        engine::EngineConfig c = config();
        c.contentPath = content_.path();
        engine_ = std::make_unique<engine::Engine>(c);
    }

    testing_support::TempDir content_;
};

// One row with rooms 1 and 2, and a door leading from the first cell to the second.
const char* kStage = R"({"Row": 1, "Column": 2, "Cells": [{"Value": 1, "I": 0, "J": 0, "DoorOutsideRight": true},
    {"Value": 2, "I": 0, "J": 1}], "BlockNames": {"1": {"Name": "A"}, "2": {"Name": "B"}}})";

}  // namespace

using ShippedContentTest = testing_support::EngineTest;

TEST_F(ShippedContentTest, SettingsHaveTheirDefaultsAndSnapFollowsTheCellSize) {
    EXPECT_FLOAT_EQ(FactoryRoomSort::cellSize(), 1.1f);
    // The snap size is a factor times the cell size: 2 x 1.1 = 2.2 here, and 2 x 1.0 = 2.0 below.
    EXPECT_FLOAT_EQ(FactoryRoomSort::snapSize(), 2.2f);
    EXPECT_FLOAT_EQ(FactoryRoomSort::boundsExpand(), 1.2f);
    EXPECT_FLOAT_EQ(FactoryRoomSort::levelCleanFadeDuration(), 0.3f);
    EXPECT_EQ(FactoryRoomSort::blockColliderExpand(), (engine::Vec2{2.2f, 1.7f}));
    // Changes the loaded settings in place; the snap size follows because it is worked out when
    // read.
    FactoryRoomSort::instance()->_cellSize = 1.0f;
    EXPECT_FLOAT_EQ(FactoryRoomSort::snapSize(), 2.0f);
}

TEST_F(ShippedContentTest, LevelsWrapBothWays) {
    auto& levels = FactoryRoomSort::instance()->Levels;
    // The expected indices below are worked out for exactly four levels, so another count has to
    // stop the test.
    ASSERT_EQ(levels.size(), 4u);
    for (int n : {0, 1, 2, 3, 4, 5, 7, 301})
        EXPECT_EQ(&FactoryRoomSort::Get(n), levels[static_cast<std::size_t>(n % 4)].get()) << n;
    EXPECT_EQ(&FactoryRoomSort::Get(5), levels[1].get());
    // Negative numbers count from the end. They are listed apart because in C++ -1 % 4 is -1,
    // which the loop's formula could not use as an index.
    EXPECT_EQ(&FactoryRoomSort::Get(-1), levels[3].get());
    EXPECT_EQ(&FactoryRoomSort::Get(-4), levels[0].get());
}

// Every shipped stage keeps the stage text's rules, so every level can be played.
TEST_F(ShippedContentTest, EveryShippedStageIsWellFormed) {
    auto& levels = FactoryRoomSort::instance()->Levels;
    int stages = 0;
    for (const auto& level : levels) {
        ASSERT_NE(level, nullptr);
        ASSERT_FALSE(level->Stages.empty()) << level->name;
        for (const auto& text : level->Stages) {
            ++stages;
            SCOPED_TRACE(text->name);
            auto stage = LevelMaster::Parse(text->text);
            // Parse alone is not enough here, as Init prepares the rooms that are checked below.
            stage->Init();
            for (int i = 0; i < stage->Row; ++i)
                for (int j = 0; j < stage->Column; ++j) {
                    EXPECT_EQ(stage->CellAt(i, j)->I, i);
                    EXPECT_EQ(stage->CellAt(i, j)->J, j);
                }
            ASSERT_FALSE(stage->Blocks.empty());
            for (const auto& room : stage->Blocks) {
                EXPECT_GT(room->ID, 0);
                // Each room in a shipped stage needs a label, although the loader itself accepts a
                // room without one.
                EXPECT_NE(room->BlockName, nullptr) << room->ID;
            }
        }
    }
    EXPECT_GE(stages, 6);
}

TEST_F(ShippedContentTest, TheLoaderReadsEveryStageTextAndCleanEmptiesIt) {
    LevelHelper::Initialize();
    const auto count = LevelHelper::Masters().size();
    EXPECT_EQ(count, 8u);
    EXPECT_FALSE(LevelHelper::Masters().front()->Blocks.empty());
    // A second call must replace the list; adding to it would give 16 masters.
    LevelHelper::Initialize();
    EXPECT_EQ(LevelHelper::Masters().size(), count);
    LevelHelper::Clean();
    EXPECT_TRUE(LevelHelper::Masters().empty());
}

TEST_F(OwnContentTest, TheLoaderLogsAndSkipsAStageItCannotRead) {
    write("RoomSort/A_Good.json", kStage);
    // The text breaks off after the first key. It must cost one log entry and its own stage, while
    // the stages before and after it still load.
    write("RoomSort/B_Broken.json", "{\"Row\": 2,");
    // A stage may also be a .txt file.
    write("RoomSort/C_Good.txt", kStage);
    useContent();
    engine::Log::Capture log;
    LevelHelper::LoadAllLevelMastersFromResources();
    ASSERT_EQ(LevelHelper::Masters().size(), 2u);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Failed to load LevelMaster from file: B_Broken. Error: "), 1);
    // The loader only reformats: doors and rooms, no coordinate map.
    const auto& first = *LevelHelper::Masters().front();
    EXPECT_TRUE(first.CellAt(0, 1)->DoorInsideLeft);
    EXPECT_EQ(first.Blocks.size(), 2u);
    EXPECT_TRUE(first.CellByCoord.empty());
}

TEST_F(OwnContentTest, CleanBeforeAnyLoadLeavesAnEmptyList) {
    useContent();
    LevelHelper::Clean();
    EXPECT_TRUE(LevelHelper::Masters().empty());
}

TEST_F(OwnContentTest, ALevelReadsItsStagesInListOrder) {
    write("RoomSort/Two.json", kStage);
    write("RoomSort/One.json", kStage);
    // The order differs from the alphabetical one, so a loader that sorted the names would be
    // noticed.
    write("Levels/First.json", R"({"Stages": ["RoomSort/Two", "RoomSort/One"]})");
    write("ScriptableObjectSingletons/Game.FactoryRoomSort.json", R"({"Levels": ["Levels/First"], "_cellSize": 2, "_snapSize": 3})");
    useContent();
    auto& level = FactoryRoomSort::Get(0);
    ASSERT_EQ(level.Stages.size(), 2u);
    EXPECT_EQ(level.Stages[0]->name, "Two");
    EXPECT_EQ(level.Stages[1]->name, "One");
    // Factor 3 from the file times cell size 2. The key left out, the bounds expansion, keeps its
    // default of 1.2.
    EXPECT_FLOAT_EQ(FactoryRoomSort::snapSize(), 6.0f);
    EXPECT_FLOAT_EQ(FactoryRoomSort::boundsExpand(), 1.2f);
}

TEST_F(OwnContentTest, ALevelNamingAMissingStageCannotBePlayed) {
    write("Levels/Broken.json", R"({"Stages": ["RoomSort/Nowhere"]})");
    // The first level exists but names a stage that does not; the second has no file at all. Both
    // throw when fetched, and the second is also named in the log.
    write("ScriptableObjectSingletons/Game.FactoryRoomSort.json", R"({"Levels": ["Levels/Broken", "Levels/Absent"]})");
    useContent();
    engine::Log::Capture log;
    EXPECT_THROW(FactoryRoomSort::Get(0), engine::NullReferenceError);
    EXPECT_THROW(FactoryRoomSort::Get(1), engine::NullReferenceError);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Levels/Absent"), 1);
}

TEST_F(OwnContentTest, MissingSettingsOrAnEmptyLevelListThrow) {
    useContent();
    EXPECT_THROW(FactoryRoomSort::cellSize(), engine::NullReferenceError);
    // An empty object is enough for the settings to exist with their defaults, but it lists no
    // levels. Fetching one then gives a different error from the one for missing settings.
    write("ScriptableObjectSingletons/Game.FactoryRoomSort.json", "{}");
    useContent();
    EXPECT_FLOAT_EQ(FactoryRoomSort::cellSize(), 1.1f);
    EXPECT_THROW(FactoryRoomSort::Get(0), std::out_of_range);
}

class ProgressTest : public testing_support::EngineTest {
protected:
    std::filesystem::path file() const { return dataPath() / "Korbit" / "Game.DataRoomSort"; }
};

TEST_F(ProgressTest, StartsAtTheFirstLevelAndComesBackAfterAPause) {
    EXPECT_EQ(DataRoomSort::index().value(), 0);
    EXPECT_FALSE(DataRoomSort::tutorial().value());
    DataRoomSort::index().setValue(4);
    DataRoomSort::tutorial().setValue(true);
    // Setting a value changes memory only; the file appears with the pause.
    EXPECT_FALSE(std::filesystem::exists(file()));
    engine().pause(true);
    ASSERT_TRUE(std::filesystem::exists(file()));
    restart();
    EXPECT_EQ(DataRoomSort::index().value(), 4);
    EXPECT_TRUE(DataRoomSort::tutorial().value());
}

TEST_F(ProgressTest, QuitWritesTheBlock) {
    DataRoomSort::index().setValue(2);
    engine().quit();
    restart();
    EXPECT_EQ(DataRoomSort::index().value(), 2);
}

TEST_F(ProgressTest, AnOlderFileKeepsItsValuesAndGetsTheMissingOnes) {
    DataRoomSort::index().setValue(7);
    engine().pause(true);
    auto stored = engine::store::loadBlock(file());
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->contains("_tutorial"));
    // Makes the file look as if it had been written before this key existed. The other value must
    // survive and the lost one must come back as its default.
    stored->erase("_tutorial");
    ASSERT_TRUE(engine::store::saveBlock(file(), *stored));
    restart();
    EXPECT_EQ(DataRoomSort::index().value(), 7);
    EXPECT_FALSE(DataRoomSort::tutorial().value());
}
