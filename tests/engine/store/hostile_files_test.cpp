// Store files damaged or replaced from outside: deep nesting, directories, empty databases and
// the temporary files that kills leave behind.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "crash_helpers.h"
#include "engine/core/log.h"
#include "engine/store/block.h"
#include "engine/store/file.h"
#include "engine/store/nesting.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "support/engine_fixture.h"

namespace {
using engine::LogLevel;
using nlohmann::json;
namespace fs = std::filesystem;

// Creates the parent folders first, since an ofstream makes none. The stream is a temporary that
// closes at the end of the statement, so the bytes are in the file before the caller reads it.
// Truncation lets a test call this twice on one path.
void writeBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Block bytes around a payload, as saveBlock frames them.
std::string envelope(const std::string& payload) {
    // A reflected CRC-32 worked out bit by bit: it starts from all ones, shifts each byte out
    // through the low end and is inverted at the end. It covers the payload alone, so an empty
    // payload gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : payload) {
        crc ^= ch;
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    std::string out = "HMBK\x01";
    // Size and checksum go out low byte first, four bytes each; a payload of 256 bytes gives 00 01
    // 00 00. With the five leading bytes, the payload starts at offset 13.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((payload.size() >> (8 * i)) & 0xFF));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return out + payload;
}

// CBOR of `depth` arrays each holding the next, the innermost empty.
std::string nestedCbor(int depth) { return std::string(static_cast<std::size_t>(depth - 1), '\x81') + '\x80'; }
std::string nestedJsonText(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }
// Builds from the inside out: depth 1 is [], and each pass wraps the value once more, so depth 3
// is [[[]]]. The move matters for the deep cases, because copying a json array copies its elements
// recursively down the whole depth.
json nestedJson(int depth) {
    json value = json::array();
    for (int i = 1; i < depth; ++i) value = json::array({std::move(value)});
    return value;
}

TEST(Nesting, TheLimitIsExactForValuesTextAndCbor) {
    // The empty innermost array counts as a level, so depth 1 is a bare []. 256 is the deepest
    // nesting accepted and 257, below, the first refused; the three scans must agree on that edge.
    for (int depth : {1, 255, 256}) {
        EXPECT_TRUE(engine::store::nestingWithin(nestedJson(depth))) << depth;
        EXPECT_TRUE(engine::store::textNestingWithin(nestedJsonText(depth))) << depth;
        const auto cbor = nestedCbor(depth);
        EXPECT_TRUE(engine::store::cborNestingWithin({reinterpret_cast<const std::uint8_t*>(cbor.data()), cbor.size()})) << depth;
    }
    EXPECT_FALSE(engine::store::nestingWithin(nestedJson(257)));
    EXPECT_FALSE(engine::store::textNestingWithin(nestedJsonText(257)));
    const auto deep = nestedCbor(257);
    EXPECT_FALSE(engine::store::cborNestingWithin({reinterpret_cast<const std::uint8_t*>(deep.data()), deep.size()}));
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(engine::store::textNestingWithin("[\"" + std::string(1000, '[') + "\\\"\"]"));
}

TEST(Nesting, TheCborScanAcceptsEverythingOurWriterWrites) {
    // Covers integers of both signs, some too big for 32 bits, a float, a bool, null, text and
    // empty containers. The binary value with subtype 7 is written behind a CBOR tag, which the
    // scan has to step over without taking it for a container.
    const json value = {{"a", {1, -2, 3.5, true, nullptr, "text"}},
                        {"b", json::binary({1, 2, 3}, 7)},
                        {"c", {{"d", json::object()}, {"e", json::array()}}},
                        {"big", 1ull << 40},
                        {"neg", -(1ll << 40)}};
    const auto cbor = json::to_cbor(value);
    EXPECT_TRUE(engine::store::cborNestingWithin(cbor));
    // Indefinite lengths, which other writers use: [_ [_ ], {_ "a": 1 }] and a chunked string.
    const std::vector<std::uint8_t> indefinite{0x9F, 0x9F, 0xFF, 0xBF, 0x61, 'a', 0x01, 0xFF, 0x7F, 0x61, 'x', 0xFF, 0xFF};
    // Each 0xFF closes the item opened last, and the final one closes the outer array, so nothing
    // is left open.
    EXPECT_TRUE(engine::store::cborNestingWithin(indefinite));
    // The array is opened and holds a 1, but the input ends before its 0xFF. False therefore also
    // means malformed input, not only nesting that is too deep.
    const std::vector<std::uint8_t> unclosed{0x9F, 0x01};
    EXPECT_FALSE(engine::store::cborNestingWithin(unclosed));
    // 0x9B announces an array with an eight-byte count, here 2^64 - 1 elements, while a single one
    // follows. The scan has to stop at the end of the bytes and not rely on the count.
    const std::vector<std::uint8_t> hugeCount{0x9B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    EXPECT_FALSE(engine::store::cborNestingWithin(hugeCount));
}

class HostileBlock : public ::testing::Test {
protected:
    // Must stay declared before file_, whose initialiser uses it; members are built in the order
    // of declaration.
    testing_support::TempDir dir_;
    fs::path file_ = dir_.path() / "Korbit" / "Game.DataSettings";
};

TEST_F(HostileBlock, DeeplyNestedCborInsideAValidEnvelopeReadsAsDamaged) {
    // The size and checksum match the payload, so the nesting is what has to turn this block away.
    // The 256-deep payload below goes through the same framing and loads.
    writeBytes(file_, envelope(nestedCbor(100000)));
    std::optional<json> loaded;
    EXPECT_NO_THROW(loaded = engine::store::loadBlock(file_));
    EXPECT_FALSE(loaded);
    writeBytes(file_, envelope(nestedCbor(256)));
    EXPECT_TRUE(engine::store::loadBlock(file_));
}

TEST_F(HostileBlock, SavingADeeperValueIsRefusedWithAClearError) {
    ASSERT_TRUE(engine::store::saveBlock(file_, json{{"kept", 1}}));
    engine::Log::Capture log;
    EXPECT_FALSE(engine::store::saveBlock(file_, nestedJson(100000)));
    EXPECT_EQ(log.count(LogLevel::Error, "nests deeper than 256"), 1);
    // The refused save must leave the earlier block in place, neither emptied nor half replaced.
    EXPECT_EQ(engine::store::loadBlock(file_), (json{{"kept", 1}}));
}

TEST_F(HostileBlock, ADirectoryInPlaceOfTheFileReadsAsAbsentWithAReason) {
    fs::create_directories(file_);
    engine::Log::Capture log;
    std::optional<std::string> bytes;
    EXPECT_NO_THROW(bytes = engine::store::readAll(file_));
    EXPECT_FALSE(bytes);
    EXPECT_FALSE(engine::store::loadBlock(file_));
    // One warning comes from the direct readAll and one from loadBlock, so this message is
    // repeated for each read, unlike the failed saves further down.
    EXPECT_EQ(log.count(LogLevel::Warning, file_.string() + ": it is a directory"), 2);
}

TEST_F(HostileBlock, AMissingFileReadsAsAbsentQuietly) {
    engine::Log::Capture log;
    EXPECT_FALSE(engine::store::readAll(file_));
    // A file that was never written is an ordinary state, so it gives no value and no log entry; a
    // directory in its place gives a warning.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(HostileBlock, AFailedSaveIsLoggedOncePerFileAndReason) {
    engine::EngineConfig config;
    config.dataPath = dir_.path();
    engine::Engine run(config);
    fs::create_directories(file_ / "inside");  // a folder where the file should be
    engine::Log::Capture log;
    // The three saves carry different values but fail on the same file for the same reason, so a
    // single error is expected.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(engine::store::saveBlock(file_, json{{"a", i}}));
    EXPECT_EQ(log.count(LogLevel::Error, "Saving " + file_.string() + " failed"), 1);
    const fs::path other = dir_.path() / "Korbit" / "Game.DataMaster";
    fs::create_directories(other / "inside");
    // A second path has its own first failure: an error already logged for one file must not
    // silence another.
    EXPECT_FALSE(engine::store::saveBlock(other, json{{"a", 1}}));
    EXPECT_EQ(log.count(LogLevel::Error, "Saving " + other.string() + " failed"), 1);
}

TEST(StaleTemporaries, OnlyFilesOfOurOwnPatternAreRemovedAtStartUp) {
    testing_support::TempDir dir;
    const fs::path folder = dir.path() / "Korbit";
    const fs::path file = folder / "Game.DataSettings";
    ASSERT_TRUE(engine::store::saveBlock(file, json{{"a", 1}}));
    // A child starts from the parent's temporary names, so a save elsewhere moves them on.
    for (int i = 0; i < 5; ++i) {
        // The hook is set in the child alone, so the parent's own saves still reach their rename.
        // Each child dies with its new content in a temporary file beside the untouched block.
        ASSERT_TRUE(store_tests::killedBeforeRename([&] { engine::store::saveBlock(file, json{{"a", 2}}); }));
        ASSERT_TRUE(engine::store::saveBlock(dir.path() / "elsewhere" / "block", json{{"a", 1}}));
    }
    // Five separate files show that the names moved on; had two children picked the same name,
    // fewer would be left.
    ASSERT_EQ(store_tests::filesStartingWith(folder, "Game.DataSettings.tmp").size(), 5u);
    // Each name misses the pattern in one way: no digits, letters after the digits, nothing before
    // ".tmp", eleven digits, no ".tmp" at all, or more text after the number. The ten-digit
    // 4294967295 below, the largest 32-bit unsigned value, still matches and is removed.
    const std::vector<std::string> kept{"notes.tmp", "x.tmp12ab", ".tmp123", "photo.tmp12345678901", "SaveFile.json", "a.tmp1.bak"};
    for (const auto& name : kept) writeBytes(dir.path() / name, "keep");
    writeBytes(dir.path() / "SaveFile.json.tmp4294967295", "{}");
    engine::Log::Capture log;
    engine::store::removeStaleTemporaries(dir.path());
    EXPECT_TRUE(store_tests::filesStartingWith(folder, "Game.DataSettings.tmp").empty());
    EXPECT_FALSE(fs::exists(dir.path() / "SaveFile.json.tmp4294967295"));
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    EXPECT_EQ(engine::store::loadBlock(file), (json{{"a", 1}}));
    // Five leftovers in the subfolder plus one at the top make six, so the sweep goes into
    // subfolders and reports them in one line.
    EXPECT_EQ(log.count(LogLevel::Info, "Removed 6 leftover temporary files"), 1);
}

class HostileSaveStore : public testing_support::EngineTest {
protected:
    fs::path file() const { return dataPath() / "SaveFile.json"; }
};

TEST_F(HostileSaveStore, ADeeplyNestedFileIsSetAsideAndTheFirstSaveWorks) {
    // Apart from its depth this is well-formed JSON with an object at the top, so nesting is the
    // only ground for setting it aside.
    writeBytes(file(), "{\"Star\":" + nestedJsonText(100000) + "}");
    restart();
    engine::Log::Capture log;
    EXPECT_FALSE(engine::SaveStore::keyExists("Star"));
    // The capture starts after restart(), so the warning it sees comes from the first use of the
    // store and not from the start of the run.
    EXPECT_EQ(log.count(LogLevel::Warning, "SaveFile.json.damaged"), 1);
    engine::SaveStore::save("Gem", 5);
    restart();
    EXPECT_EQ(engine::SaveStore::load<int>("Gem"), 5);
}

TEST_F(HostileSaveStore, SavingADeeperValueIsRefusedAndTheFileStaysReadable) {
    engine::SaveStore::save("Star", std::vector<int>{1, 2, 3});
    engine::Log::Capture log;
    engine::SaveStore::save("Deep", nestedJson(300));
    // A value may use 255 levels because the object that holds all the keys takes one itself: 255
    // + 1 = 256, the limit for a whole file.
    EXPECT_EQ(log.count(LogLevel::Error, "\"Deep\" nests deeper than 255 levels"), 1);
    EXPECT_FALSE(engine::SaveStore::keyExists("Deep"));
    // The refused value must not stay behind in memory, or this save would write it out along with
    // the others.
    engine::SaveStore::save("Gem", 1);
    restart();
    EXPECT_EQ(engine::SaveStore::load<std::vector<int>>("Star"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(engine::SaveStore::load<int>("Gem"), 1);
}

TEST_F(HostileSaveStore, ADirectoryInPlaceOfTheFileReadsAsEmptyAndSavesFailOnceLogged) {
    fs::create_directories(file() / "inside");
    restart();
    engine::Log::Capture log;
    EXPECT_NO_THROW(EXPECT_FALSE(engine::SaveStore::keyExists("Star")));
    EXPECT_EQ(log.count(LogLevel::Warning, "it is a directory"), 1);
    engine::SaveStore::save("Gem", 1);
    engine::SaveStore::save("Gem", 2);
    // Both saves fail for the same reason, so the second adds no error, yet its value replaces the
    // first in memory.
    EXPECT_EQ(log.count(LogLevel::Error, "Saving " + file().string() + " failed"), 1);
    EXPECT_EQ(engine::SaveStore::load<int>("Gem"), 2);  // kept for the run
}

TEST_F(HostileSaveStore, AnEmptySettingsDatabaseIsSetAsideAndAFreshStoreStarts) {
    engine::Prefs::setInt("Gem", 3);
    // Ends the run first, so that the database is closed before its file is changed.
    engine_.reset();
    // SQLite takes a zero-length file for a new, empty database and opens it without an error, so
    // the store has to notice this case by itself.
    fs::resize_file(dataPath() / "prefs.db", 0);
    // A log left beside the file could bring pages back. A clean close usually deletes both side
    // files already, and fs::remove merely returns false when there is nothing to remove.
    fs::remove(dataPath() / "prefs.db-wal");
    fs::remove(dataPath() / "prefs.db-shm");
    engine::Log::Capture log;
    engine_ = std::make_unique<engine::Engine>(config());
    EXPECT_FALSE(engine::Prefs::hasKey("Gem"));
    EXPECT_EQ(log.count(LogLevel::Warning, "damaged"), 1);
    EXPECT_TRUE(fs::exists(dataPath() / "prefs.db.damaged"));
    engine::Prefs::setInt("Gem", 8);
    restart();
    EXPECT_EQ(engine::Prefs::getInt("Gem"), 8);
}

TEST_F(HostileSaveStore, ADirectoryInPlaceOfTheSettingsDatabaseKeepsSettingsForTheRun) {
    // Works only while prefs.db does not exist yet, so no Prefs call may come before it in this
    // test.
    fs::create_directories(dataPath() / "prefs.db" / "inside");
    restart();
    engine::Log::Capture log;
    engine::Prefs::setInt("Gem", 3);
    EXPECT_EQ(engine::Prefs::getInt("Gem"), 3);
    // The set and the get together give one error; the value is then served from memory.
    EXPECT_EQ(log.count(LogLevel::Error, "cannot open"), 1);
}

}  // namespace
