/*
 * Checks that typed values given to SaveStore::save come back under their keys, both in the same
 * run and after restart() makes a new run read SaveFile.json. Without a default, a load throws for
 * a missing key or a value of another type; with one, it returns the default. The file is read
 * once per run, so tests that write it directly must restart before the store sees the change.
 * Damaged files are set aside, and a write killed halfway leaves the previous file in force.
 */
#include "engine/store/save_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "crash_helpers.h"
#include "engine/store/file.h"
#include "support/engine_fixture.h"

namespace {
using engine::SaveStore;
using engine::store::KeyNotFound;
using engine::store::TypeMismatch;
using nlohmann::json;
namespace fs = std::filesystem;

// A record type of the game's kind, saved through its own to_json/from_json.
struct ItemData {
    int propClass = 0;
    int id = 0;
    bool operator==(const ItemData&) const = default;
};
// Both conversions have to stay in the namespace of ItemData, since the json library finds them by
// argument-dependent lookup.
void to_json(json& j, const ItemData& d) { j = json{{"propClass", d.propClass}, {"id", d.id}}; }
void from_json(const json& j, ItemData& d) {
    // at() throws if the field is missing or the value is not an object, so a wrong record is
    // refused and not filled with zeros. Loading the array "Star" as an ItemData fails this way.
    j.at("propClass").get_to(d.propClass);
    j.at("id").get_to(d.id);
}

class SaveStoreTest : public testing_support::EngineTest {
protected:
    fs::path file() const { return dataPath() / "SaveFile.json"; }
    // Goes round the store, so the running engine keeps its own copy. The data folder must exist
    // already, as ofstream does not create it.
    void writeFile(const std::string& bytes) { std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes; }
};

TEST_F(SaveStoreTest, EveryKindOfValueSurvivesARestart) {
    const std::vector<int> stars{3, 1, 2};
    const std::vector<std::string> names{"a", "b c", ""};
    const std::vector<json> records{{{"propClass", 4}, {"id", 2}}, {{"propClass", 5}, {"id", 0}}};
    // JSON object keys are strings, so the json library writes a map with int keys as an array of
    // pairs, such as [[-1,0],[1,3],[7,2]].
    const std::map<int, int> modeLevelData{{1, 3}, {7, 2}, {-1, 0}};
    const std::vector<ItemData> reward{{4, 2}, {9, 11}};
    SaveStore::save("Int", 12);
    SaveStore::save("Window", std::string("0/3/"));
    SaveStore::save("Star", stars);
    SaveStore::save("Names", names);
    SaveStore::save("Records", records);
    SaveStore::save("ModeLevelData", modeLevelData);
    SaveStore::save("RewardProp", reward);
    SaveStore::save("One", ItemData{1, 2});
    restart();
    EXPECT_EQ(SaveStore::load<int>("Int"), 12);
    EXPECT_EQ(SaveStore::load<std::string>("Window"), "0/3/");
    EXPECT_EQ(SaveStore::load<std::vector<int>>("Star"), stars);
    EXPECT_EQ(SaveStore::load<std::vector<std::string>>("Names"), names);
    EXPECT_EQ(SaveStore::load<std::vector<json>>("Records"), records);
    // The extra parentheses keep the comma in map<int, int> from splitting the macro's argument in
    // two.
    EXPECT_EQ((SaveStore::load<std::map<int, int>>("ModeLevelData")), modeLevelData);
    EXPECT_EQ(SaveStore::load<std::vector<ItemData>>("RewardProp"), reward);
    EXPECT_EQ(SaveStore::load<ItemData>("One"), (ItemData{1, 2}));
}

TEST_F(SaveStoreTest, MissingKeyThrowsWithoutADefaultAndGivesTheDefaultWithOne) {
    EXPECT_THROW(SaveStore::load<int>("Star"), KeyNotFound);
    EXPECT_THROW(SaveStore::load<std::vector<int>>("Star"), KeyNotFound);
    EXPECT_EQ(SaveStore::load<int>("Star", 4), 4);
    EXPECT_EQ(SaveStore::load<std::string>("Bed", "0/"), "0/");
    EXPECT_EQ((SaveStore::load<std::map<int, int>>("ModeLevelData", {{1, 1}})), (std::map<int, int>{{1, 1}}));
    // Loading with a default does not store that default.
    EXPECT_FALSE(SaveStore::keyExists("Star"));
    EXPECT_FALSE(fs::exists(file()));  // reading writes nothing
}

TEST_F(SaveStoreTest, AValueOfAnotherTypeThrowsWithoutADefaultAndGivesTheDefaultWithOne) {
    SaveStore::save("Window", std::string("0/"));
    SaveStore::save("Star", std::vector<int>{1});
    EXPECT_THROW(SaveStore::load<int>("Window"), TypeMismatch);
    // Both sides are arrays here; the mismatch lies in the elements, so a check of the outer kind
    // alone would miss it.
    EXPECT_THROW(SaveStore::load<std::vector<std::string>>("Star"), TypeMismatch);
    EXPECT_THROW(SaveStore::load<ItemData>("Star"), TypeMismatch);
    // Started after the throwing loads, so the one warning belongs to the load that fell back to
    // its default.
    engine::Log::Capture log;
    EXPECT_EQ(SaveStore::load<int>("Window", -1), -1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "Window"), 1);
    // The failed loads have not changed the stored value.
    EXPECT_EQ(SaveStore::load<std::string>("Window", ""), "0/");
}

TEST_F(SaveStoreTest, KeysWithSpacesAndQuotes) {
    // Includes characters that JSON must escape, the empty key, and a slash, which would separate
    // levels if keys were used as JSON pointers.
    const std::string keys[] = {"Living Room_tile", "it's", "say \"hi\"", "back\\slash", "", "a/b", "ünïcode"};
    int i = 0;
    for (const auto& key : keys) SaveStore::save(key, ++i);
    restart();
    i = 0;
    for (const auto& key : keys) EXPECT_EQ(SaveStore::load<int>(key), ++i) << key;
}

TEST_F(SaveStoreTest, DeleteKeyIsDurable) {
    SaveStore::save("a", 1);
    SaveStore::save("b", 2);
    SaveStore::deleteKey("a");
    SaveStore::deleteKey("never there");
    EXPECT_FALSE(SaveStore::keyExists("a"));
    restart();
    EXPECT_FALSE(SaveStore::keyExists("a"));
    EXPECT_TRUE(SaveStore::keyExists("b"));
}

TEST_F(SaveStoreTest, TheFileIsPlainJsonLoadedOncePerRun) {
    SaveStore::save("Star", std::vector<int>{1, 2});
    auto text = engine::store::readAll(file());
    ASSERT_TRUE(text);
    EXPECT_EQ(json::parse(*text), (json{{"Star", {1, 2}}}));
    // Replaces the file during the run: the store goes on answering [1,2] from memory and gives
    // [9] only after the restart.
    writeFile(R"({"Star":[9]})");
    EXPECT_EQ(SaveStore::load<std::vector<int>>("Star"), (std::vector<int>{1, 2}));
    restart();
    EXPECT_EQ(SaveStore::load<std::vector<int>>("Star"), (std::vector<int>{9}));
}

TEST_F(SaveStoreTest, DamagedFilesReadAsEmpty) {
    // The first three are empty, not JSON or cut short. The last four are valid JSON, but the top
    // level is not an object, so they can hold no keys and count as damaged too.
    const char* cases[] = {"", "not json", R"({"Star":[1,2)", "[1,2,3]", "42", "\"text\"", "null"};
    for (const char* bytes : cases) {
        writeFile(bytes);
        restart();
        engine::Log::Capture log;
        EXPECT_FALSE(SaveStore::keyExists("Star")) << bytes;
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "damaged"), 1) << bytes;
        EXPECT_TRUE(fs::exists(fs::path(file()) += ".damaged")) << bytes;
        // The store must be writable again straight after the damage, and the next run must accept
        // the file it writes.
        SaveStore::save("Gem", 5);
        restart();
        EXPECT_EQ(SaveStore::load<int>("Gem"), 5) << bytes;
    }
}

TEST_F(SaveStoreTest, AWriteKilledBeforeTheRenameLeavesThePreviousFile) {
    SaveStore::save("Star", std::vector<int>{1});
    // The child's new list dies with it: its temporary file is written but never renamed, so
    // SaveFile.json still holds [1].
    ASSERT_TRUE(store_tests::killedBeforeRename([] { SaveStore::save("Star", std::vector<int>{1, 2}); }));
    EXPECT_EQ(store_tests::filesStartingWith(dataPath(), "SaveFile.json.tmp").size(), 1u);
    restart();
    EXPECT_EQ(SaveStore::load<std::vector<int>>("Star"), (std::vector<int>{1}));
    // The leftover must not get in the way of a later save, which has to keep the old key next to
    // the new one.
    SaveStore::save("Gem", 1);
    restart();
    EXPECT_EQ(SaveStore::load<std::vector<int>>("Star"), (std::vector<int>{1}));
    EXPECT_EQ(SaveStore::load<int>("Gem"), 1);
}

}  // namespace
