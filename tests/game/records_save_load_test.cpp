// The generic JSON file store: its paths, a save and load round trip, and its logged failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "_Scriptable/DialogueData.h"
#include "_Scripts/Data/ItemData.h"
#include "_Scripts/Data/SaveLoad.h"
#include "engine/core/core.h"
#include "support/engine_fixture.h"

namespace {

using Lines = std::vector<DialogueText>;

// Saves values as JSON text files under the data folder and loads them back, checking both the
// result and the log. Save and Load find the file through the same GetFilePath call, so a folder
// and a name identify a record. Failures do not reach the caller as exceptions: a failed load
// warns and returns a default value, and a failed save logs an error, so the log is the way to
// tell an empty record from a lost one.
class SaveLoadTest : public testing_support::EngineTest {
protected:
    // Many of these tests provoke warnings and errors on purpose; turning echo off keeps them out
    // of the test output, while Capture still sees them.
    SaveLoadTest() { engine::Log::setEcho(false); }

    // Binary mode returns the bytes exactly as stored, without newline translation. A file that
    // cannot be opened reads as an empty string.
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SaveLoadTest, PathsLieUnderTheDataFolder) {
    EXPECT_EQ(SaveLoad<Lines>::GetFilePath("Dialogue", "intro"), dataPath() / "data/Dialogue" / "intro.txt");
    // An empty name gives the folder itself, with no ".txt" added.
    EXPECT_EQ(SaveLoad<Lines>::GetFilePath("Dialogue", ""), dataPath() / "data/Dialogue");
}

TEST_F(SaveLoadTest, ASavedValueLoadsBackAndItsFolderIsCreated) {
    // The accented letters and the Chinese character make sure the text survives as UTF-8 both
    // ways.
    const Lines lines{{"Emma", "Hi!"}, {"Zoë", "Ça va? 家"}};
    engine::Log::Capture log;
    SaveLoad<Lines>::Save(lines, "Dialogue", "intro");
    const auto path = SaveLoad<Lines>::GetFilePath("Dialogue", "intro");
    EXPECT_TRUE(log.contains("Save data to: " + path.string()));
    const std::string text = read(path);
    // A list element begins on its own line, four spaces in, which holds only for indented output.
    EXPECT_NE(text.find("\n    {"), std::string::npos) << "written with indentation";
    EXPECT_NE(text.find("Zoë"), std::string::npos) << "text outside ASCII is kept";

    EXPECT_EQ(SaveLoad<Lines>::Load("Dialogue", "intro"), lines);
    EXPECT_TRUE(log.contains("<color=green>Loaded all data from: </color>" + path.string()));
    EXPECT_EQ(log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error), 0);
}

TEST_F(SaveLoadTest, ASaveReplacesTheFile) {
    SaveLoad<Zet::ItemData>::Save({Zet::PropClass::Bed, 1, Zet::PurchaseType::Gem, 10}, "Shop", "row");
    // Every field that the two rows could share by accident differs, so a leftover from the first
    // save would show.
    SaveLoad<Zet::ItemData>::Save({Zet::PropClass::Chair, 2, Zet::PurchaseType::Free, 0}, "Shop", "row");
    EXPECT_EQ(SaveLoad<Zet::ItemData>::Load("Shop", "row"), (Zet::ItemData{Zet::PropClass::Chair, 2, Zet::PurchaseType::Free, 0}));
}

TEST_F(SaveLoadTest, LoadingFromAMissingFolderWarnsAndAnswersTheDefault) {
    engine::Log::Capture log;
    EXPECT_TRUE(SaveLoad<Lines>::Load("Nowhere", "intro").empty());
    const auto path = SaveLoad<Lines>::GetFilePath("Nowhere", "intro");
    // A missing folder has its own message, different from the one for a file that is missing
    // inside an existing folder.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "File or path does not exist! " + path.string()), 1);
}

TEST_F(SaveLoadTest, AMissingOrDamagedFileWarnsAndAnswersTheDefault) {
    // Saving one good record creates the folder, so "absent" fails on the file and not on the
    // folder check.
    SaveLoad<Lines>::Save({{"A", "b"}}, "Dialogue", "kept");
    // The first file breaks off in the middle of a value and cannot be parsed. The second is valid
    // JSON but an object where a list is expected, so it fails only on conversion.
    std::ofstream(SaveLoad<Lines>::GetFilePath("Dialogue", "broken")) << "[{\"name\": ";
    std::ofstream(SaveLoad<Lines>::GetFilePath("Dialogue", "wrong")) << "{\"name\": 3}";
    for (const char* file : {"absent", "broken", "wrong"}) {
        SCOPED_TRACE(file);
        // A fresh capture for each file keeps the counts at one; a shared one would add up across
        // the loop.
        engine::Log::Capture log;
        EXPECT_TRUE(SaveLoad<Lines>::Load("Dialogue", file).empty());
        const auto path = SaveLoad<Lines>::GetFilePath("Dialogue", file);
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "Failed to load data from: " + path.string()), 1);
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "Error: "), 1);
    }
}

TEST_F(SaveLoadTest, AFailedSaveIsLoggedAndThrowsNothing) {
    std::filesystem::create_directories(dataPath() / "data");
    // An ordinary file now holds the folder's name, so creating the folder fails on any platform
    // without changing permissions.
    std::ofstream(dataPath() / "data/Blocked") << "a file where the folder should be";
    engine::Log::Capture log;
    EXPECT_NO_THROW(SaveLoad<Lines>::Save({{"A", "b"}}, "Blocked", "intro"));
    const auto path = SaveLoad<Lines>::GetFilePath("Blocked", "intro");
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Failed to save data to: " + path.string()), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Error "), 1);
    // The success message must come after the write, or a failed save would be logged as done.
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Save data to: "), 0);
}

}  // namespace
