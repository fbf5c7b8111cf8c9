/*
 * Takes data blocks through whole lives, from first read through change, save and restart to
 * reload, and compares the values in memory with the files in each build's folder. A block loads
 * when an accessor first reaches it, so tests plant files before touching the block. Writing
 * happens on pause(true), on quit or on an explicit Save(), and restart() makes the next read come
 * from disk. Damaged, foreign or unwritable files should end in defaults and log lines.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "Korbit/Runtime/Core/StartHooks.h"
#include "Korbit/Runtime/Data/CDataBlock.h"
#include "Vantel/Runtime/Data/LDataBlock.h"
#include "core_test_support.h"
#include "engine/resources/resources.h"
#include "engine/store/block.h"
#include "engine/store/crash_helpers.h"
#include "engine/store/prefs.h"

using namespace engine;
using framework_tests::DataProbe;
using framework_tests::DataVantelProbe;
using testing_support::EngineTest;

namespace {

// Names the file of each probe: the build's folder, then the block's FullName() with no extension.
// Files are read back through the store's own loader, so tests compare decoded JSON rather than
// raw bytes.
class BlockTest : public EngineTest {
protected:
    std::filesystem::path korbitFile() const { return dataPath() / "Korbit" / "Tests.DataProbe"; }
    std::filesystem::path vantelFile() const { return dataPath() / "Vantel" / "Tests.DataVantelProbe"; }
    static std::optional<nlohmann::json> read(const std::filesystem::path& p) { return store::loadBlock(p); }
};

TEST_F(BlockTest, FirstRunStartsFromDefaultsAndTheFirstPauseWritesTheFiles) {
    EXPECT_FALSE(std::filesystem::exists(dataPath() / "Korbit"));
    EXPECT_EQ(DataProbe::level().value(), 1);
    EXPECT_FLOAT_EQ(DataProbe::volume().value(), 0.5f);
    EXPECT_FALSE(DataVantelProbe::owned().value());
    // The reads above created both blocks in memory, yet loading alone must not write.
    EXPECT_FALSE(std::filesystem::exists(korbitFile()));
    engine().pause(true);
    ASSERT_TRUE(std::filesystem::exists(korbitFile()));
    ASSERT_TRUE(std::filesystem::exists(vantelFile()));
    // Written through a temporary file renamed over the target: nothing else is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(korbitFile().parent_path()), {}), 1);
    auto j = read(korbitFile());
    ASSERT_TRUE(j);
    // Each value is stored as an object of its own, so level 1 appears as {"_value": 1} under
    // "_level".
    EXPECT_EQ((*j)["_level"], nlohmann::json({{"_value", 1}}));
}

TEST_F(BlockTest, APauseSaveKilledBeforeItsRenameKeepsThePreviousFile) {
    DataProbe::level().setValue(4);
    engine().pause(true);
    DataProbe::level().setValue(9);
    // At this point 4 is on disk and 9 only in memory. The write dies after its temporary file is
    // made but before the rename, so the real file still holds 4.
    ASSERT_TRUE(store_tests::killedBeforeRename([&] { engine().pause(true); }));
    restart();
    EXPECT_EQ(DataProbe::level().value(), 4);
}

TEST_F(BlockTest, ResumeAndFocusWriteNothing) {
    // Loads the block and leaves an unsaved change, so a write by any of the three calls below
    // would create the file.
    DataProbe::level().setValue(4);
    engine().pause(false);
    engine().focus(true);
    engine().focus(false);
    EXPECT_FALSE(std::filesystem::exists(korbitFile()));
}

TEST_F(BlockTest, ValuesComeBackInAFreshProcess) {
    DataProbe::level().setValue(7);
    DataVantelProbe::owned().setValue(true);
    engine().pause(true);
    restart();
    EXPECT_EQ(DataProbe::level().value(), 7);
    EXPECT_TRUE(DataVantelProbe::owned().value());
}

TEST_F(BlockTest, QuitAndExplicitSaveWrite) {
    DataProbe::level().setValue(2);
    DataProbe::Save();
    EXPECT_EQ((*read(korbitFile()))["_level"]["_value"], 2);
    // Set after the explicit save, so only the write at quit can bring 3 back after the restart.
    DataProbe::level().setValue(3);
    engine().quit();
    restart();
    EXPECT_EQ(DataProbe::level().value(), 3);
}

TEST_F(BlockTest, DamagedOrForeignFileGivesDefaultsAndIsReplacedAtTheNextPause) {
    // Variant 0 is text that is not in the block format. Variant 1 is a well-formed block whose
    // "$type" names another type, and its level of 9 must not leak into this one.
    for (int variant = 0; variant < 2; ++variant) {
        std::filesystem::create_directories(korbitFile().parent_path());
        if (variant == 0) {
            std::ofstream(korbitFile(), std::ios::binary) << "not a block at all";
        } else {
            nlohmann::json other = {{"$type", "Tests.SomethingElse"}, {"_level", {{"_value", 9}}}};
            ASSERT_TRUE(store::saveBlock(korbitFile(), other));
        }
        EXPECT_EQ(DataProbe::level().value(), 1) << variant;
        engine().pause(true);
        auto j = read(korbitFile());
        ASSERT_TRUE(j) << variant;
        EXPECT_EQ((*j)["$type"], "Tests.DataProbe");
        // Drops the loaded block. Without this the second round would be answered from memory and
        // never look at the file it plants.
        restart();
    }
}

TEST_F(BlockTest, FieldAddedInANewerVersionGetsItsDefault) {
    // Has no "_volume" key, so DataProbe::Init supplies 0.5 for it while the stored 12 is kept for
    // "_level".
    nlohmann::json older = {{"$type", "Tests.DataProbe"}, {"_level", {{"_value", 12}}}};
    ASSERT_TRUE(store::saveBlock(korbitFile(), older));
    EXPECT_EQ(DataProbe::level().value(), 12);
    EXPECT_FLOAT_EQ(DataProbe::volume().value(), 0.5f);
}

TEST_F(BlockTest, DeletedFileComesBackWithDefaultsAtTheNextPause) {
    DataProbe::level().setValue(5);
    DataProbe::Save();
    // Removes the loaded block as well as the file. The pause therefore writes a fresh block with
    // level 1, not the 5 set before.
    DataProbe::Delete();
    EXPECT_FALSE(std::filesystem::exists(korbitFile()));
    engine().pause(true);
    ASSERT_TRUE(std::filesystem::exists(korbitFile()));
    EXPECT_EQ((*read(korbitFile()))["_level"]["_value"], 1);
}

TEST_F(BlockTest, KorbitClearDeviceDataEmptiesTheSettingsStoreAndOnlyTheKorbitFolder) {
    Prefs::setInt("Gem", 40);
    DataProbe::level().setValue(8);
    DataVantelProbe::owned().setValue(true);
    engine().pause(true);
    // A file one folder deeper shows that clearing removes the files directly in the build's
    // folder and does not descend.
    std::filesystem::create_directories(dataPath() / "Korbit" / "keep");
    std::ofstream(dataPath() / "Korbit" / "keep" / "inner") << "x";
    // The address is kept because the value alone proves little: a Vantel block reloaded from its
    // file would also read true.
    auto& vantelBefore = DataVantelProbe::instance();

    Korbit::CDataBlockHelper::ClearDeviceData();
    EXPECT_FALSE(Prefs::hasKey("Gem"));
    EXPECT_FALSE(std::filesystem::exists(korbitFile()));
    EXPECT_TRUE(std::filesystem::exists(dataPath() / "Korbit" / "keep" / "inner"));
    EXPECT_TRUE(std::filesystem::exists(vantelFile()));
    EXPECT_EQ(DataProbe::level().value(), 1);
    EXPECT_EQ(&DataVantelProbe::instance(), &vantelBefore);
    EXPECT_TRUE(DataVantelProbe::owned().value());
}

TEST_F(BlockTest, VantelClearDeviceDataLeavesTheSettingsStore) {
    Prefs::setInt("Gem", 40);
    DataVantelProbe::owned().setValue(true);
    DataVantelProbe::Save();
    Vantel::LDataBlockHelper::ClearDeviceData();
    EXPECT_EQ(Prefs::getInt("Gem"), 40);
    EXPECT_FALSE(std::filesystem::exists(vantelFile()));
    EXPECT_FALSE(DataVantelProbe::owned().value());
}

TEST_F(BlockTest, DeleteAllInDeviceAloneKeepsLoadedBlocksWhichTheNextPauseWritesBack) {
    DataProbe::level().setValue(6);
    DataProbe::Save();
    // Removes files only. The block in memory still holds 6, so the next pause writes 6 and not
    // the default, unlike after DataProbe::Delete().
    Korbit::CDataHelper::DeleteAllInDevice();
    EXPECT_FALSE(std::filesystem::exists(korbitFile()));
    engine().pause(true);
    EXPECT_EQ((*read(korbitFile()))["_level"]["_value"], 6);
}

TEST_F(BlockTest, HooksAreAddedOncePerBlockTypeNotPerReload) {
    auto* hub = Korbit::MonoCallback::instance();
    // The first access adds the hooks, so the counts are taken after it.
    DataProbe::instance();
    const auto pauseListeners = hub->eventApplicationPause.size();
    const auto quitListeners = hub->eventApplicationQuit.size();
    // Each round drops and reloads the block twice. If hooks were added per load, three rounds
    // would leave six extra listeners on an event.
    for (int i = 0; i < 3; ++i) {
        Korbit::CDataBlockHelper::ClearDeviceData();
        DataProbe::instance();
        DataProbe::Delete();
        DataProbe::instance();
    }
    EXPECT_EQ(hub->eventApplicationPause.size(), pauseListeners);
    EXPECT_EQ(hub->eventApplicationQuit.size(), quitListeners);
}

// Saves a block that nothing has reached before, from its own quit step.
class SavesAtQuit : public Component {
public:
    // Makes Save() the first use of DataProbe in the test that adds this component, so the block
    // is loaded during the quit itself.
    void onApplicationQuit() override { DataProbe::Save(); }
};

TEST_F(BlockTest, ABlockFirstReachedWhileQuittingSavesWithoutAHub) {
    // A hub exists before the quit, so the test covers one that is already gone when the block is
    // first reached. The save must then work without a hub and log no error.
    Korbit::MonoCallback::instance();
    GameObject::create("saver")->addComponent<SavesAtQuit>();
    Log::Capture log;
    engine().quit();
    EXPECT_TRUE(std::filesystem::exists(korbitFile()));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(BlockTest, ABlockDroppedBeforeQuitIsReloadedAndSavedByItsQuitHookWithoutAHub) {
    DataProbe::level().setValue(5);
    // Drops the block and its file, but the quit hook stays with the hub. At quit that hook loads
    // the block anew, so the file ends up with the default 1 and not 5.
    Korbit::CDataBlockHelper::ClearDeviceData();
    Log::Capture log;
    engine().quit();
    ASSERT_TRUE(std::filesystem::exists(korbitFile()));
    EXPECT_EQ((*read(korbitFile()))["_level"]["_value"], 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(BlockTest, AReferenceToADroppedBlockStaysValid) {
    auto& old = DataProbe::level();
    Korbit::CDataBlockHelper::ClearDeviceData();
    // Callers may keep a reference across a clear, so the dropped block's value must stay alive.
    // The next access works on a separate object, which is why it reads 1 and not 3.
    old.setValue(3);
    EXPECT_EQ(old.value(), 3);
    EXPECT_EQ(DataProbe::level().value(), 1);
}

TEST_F(BlockTest, MissingFilesStayQuietAndAFailingSaveIsLoggedOnce) {
    Log::Capture log;
    Korbit::CDataHelper::Delete(dataPath() / "nothing here");
    EXPECT_EQ(Korbit::CDataHelper::Load<DataProbe>(dataPath() / "nothing here"), nullptr);
    // A missing file is an ordinary outcome for both calls, so neither may log.
    EXPECT_TRUE(log.entries().empty());
    // A file where the folder should be makes every save fail.
    std::ofstream(dataPath() / "Korbit") << "in the way";
    DataProbe::level().setValue(2);
    engine().pause(true);
    engine().pause(true);
    // Both pauses fail in the same way, and a count of 1 shows that the repeat is not logged
    // again.
    EXPECT_EQ(log.count(LogLevel::Error, "Saving " + korbitFile().string() + " failed"), 1);
    // A failed save must not cost the player the value held in memory.
    EXPECT_EQ(DataProbe::level().value(), 2);
}

TEST_F(BlockTest, TextAssetsLoadByTheBlockFormatAndFailureRule) {
    DataProbe::level().setValue(6);
    DataProbe::Save();
    // Opened in binary mode, because a line-ending translation would alter the block's bytes.
    auto bytesOf = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    TextAsset asset;
    asset.name = "Tests.DataProbe";
    asset.bytes = bytesOf(korbitFile());
    auto loaded = Korbit::CDataHelper::Load<DataProbe>(asset);
    ASSERT_NE(loaded, nullptr);
    // Uses heldLevel() because level() would read the loaded instance, which also holds 6 and
    // would hide a wrong result.
    EXPECT_EQ(loaded->heldLevel(), 6);
    Log::Capture log;
    // One missing byte makes the whole block unreadable: the load gives null rather than a partly
    // filled object.
    asset.bytes.resize(asset.bytes.size() - 1);
    EXPECT_EQ(Korbit::CDataHelper::Load<DataProbe>(asset), nullptr);
    DataVantelProbe::Save();
    // These bytes are intact but belong to another block type, which is refused in the same way.
    // With the shortened asset that makes the two warnings counted below.
    asset.bytes = bytesOf(vantelFile());
    EXPECT_EQ(Korbit::CDataHelper::Load<DataProbe>(asset), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning, "Load failed"), 2);
}

TEST_F(BlockTest, PathsFollowTheBuildFolders) {
    EXPECT_EQ(Korbit::CDataHelper::GetDevicePath("Game.DataSettings"), dataPath() / "Korbit" / "Game.DataSettings");
    EXPECT_EQ(Vantel::LDataHelper::GetDevicePath("Game.DataAds"), dataPath() / "Vantel" / "Game.DataAds");
}

}  // namespace

namespace {

TEST_F(BlockTest, ADamagedBlockIsLoggedAndKeptAsideBeforeDefaultsAreUsed) {
    std::filesystem::create_directories(korbitFile().parent_path());
    std::ofstream(korbitFile(), std::ios::binary) << "not a block at all";
    Log::Capture log;
    EXPECT_EQ(DataProbe::level().value(), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "Load failed"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "moved to Tests.DataProbe.damaged"), 1);
    // += appends to the file name, giving "Tests.DataProbe.damaged" beside the original, whereas /
    // would look inside a folder of that name.
    std::ifstream aside(std::filesystem::path(korbitFile()) += ".damaged");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "not a block at all");
    engine().pause(true);
    restart();
    EXPECT_EQ(DataProbe::level().value(), 1);
}

TEST_F(BlockTest, ADirectoryInPlaceOfABlockFileGivesDefaultsAndStaysWhereItIs) {
    // The inner folder keeps the directory from being empty, so a file cannot simply be renamed
    // over it and the save at the pause fails.
    std::filesystem::create_directories(korbitFile() / "inside");
    Log::Capture log;
    // The outer check catches an exception from the load, and the inner one compares the value it
    // gives.
    EXPECT_NO_THROW(EXPECT_EQ(DataProbe::level().value(), 1));
    EXPECT_EQ(log.count(LogLevel::Warning, "it is a directory"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(korbitFile()));
    engine().pause(true);
    EXPECT_EQ(log.count(LogLevel::Error, "Saving " + korbitFile().string() + " failed"), 1);
}

TEST_F(BlockTest, ANumberThatDoesNotFitItsValueGivesTheDefaultAndALogLine) {
    // 2e99 is far outside the range of an int, so "_level" falls back to 1. The volume of 0.25
    // differs from its default of 0.5, which shows that one bad field does not discard the others.
    nlohmann::json stored = {{"$type", "Tests.DataProbe"}, {"_level", {{"_value", 2e99}}}, {"_volume", {{"_value", 0.25}}}};
    ASSERT_TRUE(store::saveBlock(korbitFile(), stored));
    Log::Capture log;
    EXPECT_EQ(DataProbe::level().value(), 1);
    EXPECT_FLOAT_EQ(DataProbe::volume().value(), 0.25f);
    EXPECT_EQ(log.count(LogLevel::Warning, "\"_level\" holds 2e+99"), 1);
}

}  // namespace

namespace {

TEST_F(BlockTest, StartUpRemovesTheTemporaryFilesOfKilledWritesAndNothingElse) {
    DataProbe::level().setValue(4);
    DataProbe::Save();
    // Leaves a real temporary file behind, next to the good file that holds 4.
    ASSERT_TRUE(store_tests::killedBeforeRename([&] { DataProbe::Save(); }));
    std::ofstream(dataPath() / "SaveFile.json.tmp123") << "{}";
    // Ends in plain ".tmp" with nothing after it, unlike the file above, and must survive as
    // somebody else's.
    std::ofstream(dataPath() / "notes.tmp") << "mine";
    restart();
    // The clean-up runs from the start hooks at boot, so they have to be registered on the
    // restarted engine first.
    Korbit::RegisterStartHooks(engine());
    engine().scenes().add("Boot", [] {});
    engine().boot(0);
    EXPECT_TRUE(store_tests::filesStartingWith(korbitFile().parent_path(), "Tests.DataProbe.tmp").empty());
    EXPECT_FALSE(std::filesystem::exists(dataPath() / "SaveFile.json.tmp123"));
    EXPECT_TRUE(std::filesystem::exists(dataPath() / "notes.tmp"));
    EXPECT_EQ(DataProbe::level().value(), 4);
}

}  // namespace
