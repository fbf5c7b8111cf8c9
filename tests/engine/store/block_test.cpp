/*
 * Tests the store's block files, which wrap a JSON value as CBOR in a checked envelope and are
 * replaced through a temporary file and a rename. Values are saved and loaded back, then files are
 * damaged byte by byte or built by hand to show that loading reports them as absent and does not
 * throw. The last tests interrupt or obstruct a save and look at what is left in the folder.
 */
#include "engine/store/block.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "crash_helpers.h"
#include "engine/store/file.h"
#include "support/engine_fixture.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

// The file must be readable, since the optional result is dereferenced directly.
std::string bytesOf(const fs::path& p) { return *engine::store::readAll(p); }

void writeBytes(const fs::path& p, const std::string& bytes) {
    // An output stream does not create folders, so they are made first. The stream below is a
    // temporary that closes at the end of its statement, so the bytes are in the file when the
    // function returns.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

const json kSettings = {{"_soundVolume", {{"_value", 0.75}}},
                        {"_vibration", {{"_value", true}}},
                        {"_level", {{"_value", 12}}},
                        {"name", "quote \" and ' and \\ and ünïcode"},
                        {"list", {1, 2, 3}},
                        {"nested", {{"empty", json::object()}, {"none", nullptr}}}};

// The block envelope built by hand: magic, version 1, length and CRC-32 (little-endian), payload.
std::string envelope(const std::string& payload) {
    // Bitwise CRC-32 in its reflected form: it starts from all ones, takes the lowest bit first
    // and is inverted at the end. It is worked out here apart from the store's code, so the two
    // check each other.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : payload) {
        crc ^= ch;
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    std::string out = "HMBK\x01";
    // Lowest byte first: a payload of 4 bytes gives 04 00 00 00. Magic and version take 5 bytes,
    // length and checksum 4 each, so the payload begins at offset 13.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((payload.size() >> (8 * i)) & 0xFF));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return out + payload;
}

class BlockFile : public ::testing::Test {
protected:
    testing_support::TempDir dir_;
    // Built from dir_, which must therefore be declared above it.
    fs::path file_ = dir_.path() / "Korbit" / "Game.DataSettings";
};

TEST_F(BlockFile, RoundTripsAndCreatesTheFolder) {
    ASSERT_TRUE(engine::store::saveBlock(file_, kSettings));
    EXPECT_TRUE(fs::is_regular_file(file_));
    auto loaded = engine::store::loadBlock(file_);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, kSettings);
}

TEST_F(BlockFile, SaveReplacesTheWholeFile) {
    ASSERT_TRUE(engine::store::saveBlock(file_, kSettings));
    ASSERT_TRUE(engine::store::saveBlock(file_, json{{"a", 1}}));
    EXPECT_EQ(*engine::store::loadBlock(file_), (json{{"a", 1}}));
}

TEST_F(BlockFile, MissingFileReadsAsAbsent) { EXPECT_FALSE(engine::store::loadBlock(file_)); }

TEST_F(BlockFile, DamagedTruncatedOrForeignFilesReadAsAbsent) {
    ASSERT_TRUE(engine::store::saveBlock(file_, kSettings));
    const std::string good = bytesOf(file_);
    // Ensures there is a payload behind the 13 byte header, so that the cuts and flips below hit
    // the part they are named after. At 21 bytes, for instance, size / 2 + 7 is offset 17.
    ASSERT_GT(good.size(), 20u);
    auto flipped = [&](std::size_t at) {
        std::string b = good;
        // Changes the lowest bit of one byte. Offset 4 is the version, 5 the first byte of the
        // length, and 10 lies within the checksum at 9 to 12.
        b[at] = static_cast<char>(b[at] ^ 0x01);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 13)},
        {"cut inside the header", good.substr(0, 7)},
        {"cut inside the payload", good.substr(0, good.size() - 5)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"trailing bytes", good + "x"},
        {"bit flipped in the payload", flipped(good.size() / 2 + 7)},
        {"bit flipped in the last byte", flipped(good.size() - 1)},
        {"bit flipped in the checksum", flipped(10)},
        {"bit flipped in the length", flipped(5)},
        {"other version", flipped(4)},
        {"foreign: JSON text", kSettings.dump()},
        {"foreign: bare CBOR", [] { auto c = json::to_cbor(kSettings); return std::string(c.begin(), c.end()); }()},
        {"foreign: other magic", "XXXX" + good.substr(4)},
    };
    for (const auto& c : cases) {
        writeBytes(file_, c.bytes);
        std::optional<json> loaded;
        EXPECT_NO_THROW(loaded = engine::store::loadBlock(file_)) << c.what;
        EXPECT_FALSE(loaded) << c.what;
    }
}

TEST_F(BlockFile, CorrectEnvelopeAroundBrokenCborReadsAsAbsent) {
    const std::string valid = "\x83\x01\x02\x03";  // CBOR for [1, 2, 3]
    writeBytes(file_, envelope(valid));
    // Loading a good payload first proves that the hand-built envelope is accepted, so the
    // failures below come from the CBOR and not from the wrapping.
    ASSERT_EQ(engine::store::loadBlock(file_), json::array({1, 2, 3}));
    // In turn: an array of three with its last item missing, a lone break byte, and a text of
    // length one without its character. Length and checksum are right for each, so the CBOR parser
    // has to reject them.
    for (const std::string& payload : {std::string("\x83\x01\x02"), std::string("\xFF"), std::string("\x61")}) {
        writeBytes(file_, envelope(payload));
        std::optional<json> loaded;
        EXPECT_NO_THROW(loaded = engine::store::loadBlock(file_));
        EXPECT_FALSE(loaded);
    }
}

TEST_F(BlockFile, WriteKilledBeforeTheRenameLeavesTheOldFile) {
    ASSERT_TRUE(engine::store::saveBlock(file_, kSettings));
    // The save runs in a child process that ends after writing its temporary file and before
    // renaming it, so the old block must still be in place.
    ASSERT_TRUE(store_tests::killedBeforeRename([&] { engine::store::saveBlock(file_, json{{"new", 1}}); }));
    auto loaded = engine::store::loadBlock(file_);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, kSettings);
    // The child's finished temporary file stays behind, never under the block's own name.
    auto strays = store_tests::filesStartingWith(file_.parent_path(), "Game.DataSettings.tmp");
    ASSERT_EQ(strays.size(), 1u);
    // The stray loads as a whole block: the new content was complete before the rename was due. A
    // later save must also succeed with the stray still lying there.
    EXPECT_EQ(*engine::store::loadBlock(file_.parent_path() / strays[0]), (json{{"new", 1}}));
    ASSERT_TRUE(engine::store::saveBlock(file_, json{{"after", 2}}));
    EXPECT_EQ(*engine::store::loadBlock(file_), (json{{"after", 2}}));
}

TEST_F(BlockFile, SaveIntoAnUnwritableSpotFails) {
    // The save cannot put a file in place of this folder. It must return false and remove its
    // temporary file as well.
    fs::create_directories(file_);  // a folder where the file should be
    EXPECT_FALSE(engine::store::saveBlock(file_, kSettings));
    EXPECT_TRUE(store_tests::filesStartingWith(file_.parent_path(), "Game.DataSettings.tmp").empty());
}

}  // namespace
