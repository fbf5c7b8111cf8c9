/*
 * Checks the PNG encoder and decoder, the saving of a picture to disk and the size checks of a
 * texture. Pictures built in code go through encode and decode, while files written out as hex
 * test the decoder without relying on the encoder. Textures store their rows bottom-up and PNG
 * files top-down, so many expectations turn on y = 1 being the top row of a 2 x 2 picture. The
 * save test puts a throwing hook into the store and has to take it out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/png.h"
#include "engine/store/file.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color32;
using engine::Texture;
using engine::TextureFormat;
namespace png = engine::png;

// Two hex digits make one byte, so "89" becomes 0x89. A single digit left over at the end is
// ignored, and std::stoi throws on a pair that does not start with a hex digit. The std::string
// carries its length, so zero bytes inside a file survive.
std::string fromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// The colour type byte of a PNG's header.
int colourType(const std::string& bytes) { return static_cast<unsigned char>(bytes.at(25)); }

Texture sample(TextureFormat format) {
    // Bottom row blue, white; top row red, green (rows are stored bottom-up).
    Texture t("sample", 2, 2, format);
    t.setPixel(0, 0, {0, 0, 255, 255});
    // The alphas 200 and 10 are there to be told apart: they must survive in RGBA32 and read as
    // 255 in RGB24.
    t.setPixel(1, 0, {255, 255, 255, 200});
    t.setPixel(0, 1, {255, 0, 0, 10});
    t.setPixel(1, 1, {0, 255, 0, 255});
    return t;
}

TEST(Png, RoundTripsKeepEveryPixelAndTheColourType) {
    for (auto [format, type] : {std::pair{TextureFormat::RGBA32, 6}, std::pair{TextureFormat::RGB24, 2}}) {
        Texture t = sample(format);
        auto bytes = png::encode(t);
        ASSERT_TRUE(bytes);
        // Offset 25 is 8 bytes of signature, 4 of chunk length, 4 of chunk type, 4 of width, 4 of
        // height and 1 of bit depth. The value there is 6 for colour with alpha and 2 for colour
        // without.
        EXPECT_EQ(colourType(*bytes), type);
        // Starting at 1 x 1 shows that decode sets the size itself. It also sets the format: the
        // result is RGBA32 even when the file has no alpha.
        Texture back("back", 1, 1);
        std::string error;
        ASSERT_TRUE(png::decode(*bytes, back, &error)) << error;
        EXPECT_EQ(back.width(), 2);
        EXPECT_EQ(back.height(), 2);
        EXPECT_EQ(back.format(), TextureFormat::RGBA32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                Color32 want = t.getPixel32(x, y);
                EXPECT_EQ(back.getPixel32(x, y), want) << x << "," << y;
                if (format == TextureFormat::RGB24) {
                    // The comparison with want would also pass if both sides had kept the alpha of
                    // 200 or 10; this pins it to 255.
                    EXPECT_EQ(back.getPixel32(x, y).a, 255);
                }
            }
    }
}

// Hand-made files of every colour type; their top row is red then green, the bottom row blue then
// white (grey: black, white over white, black).
struct FileCase {
    // Printed when a check fails. In the good files it also chooses the expected alpha, so
    // renaming "rgba8" changes what the test asks for.
    const char* name;
    const char* hex;
};
const FileCase kGoodFiles[] = {
    {"rgb8", "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001249444154789c63f8cfc0c000c20cff8100001fee05fb0bd9688b0000000049454e44ae426082"},
    {"rgba8", "89504e470d0a1a0a0000000d494844520000000200000002080600000072b60d240000001949444154789c63f8cfc0d0c0f01f881918fe37fcffffbf01003ae607fb5fe6a7cd0000000049454e44ae426082"},
    {"rgb16", "89504e470d0a1a0a0000000d4948445200000002000000021002000000ad4446300000001249444154789c63f8ff9f010c60349001010075a40bf56d86e45d0000000049454e44ae426082"},
    {"palette", "89504e470d0a1a0a0000000d49484452000000020000000208030000004568fd160000000c504c5445ff000000ff000000fffffffffb0060f60000000e49444154789c6360606460620600001100079ea22a120000000049454e44ae426082"},
    {"interlaced", "89504e470d0a1a0a0000000d49484452000000020000000208020000018ad3aae50000000f49444154789c63f8cf00041002080020ee05fbf52be9ca0000000049454e44ae426082"},
};

TEST(Png, DecodesEveryColourTypeTheRightWayUp) {
    for (const FileCase& c : kGoodFiles) {
        Texture t("t", 1, 1);
        std::string error;
        ASSERT_TRUE(png::decode(fromHex(c.hex), t, &error)) << c.name << ": " << error;
        ASSERT_EQ(t.width(), 2) << c.name;
        // The file's first row is the top of the picture: y = 1 in the texture.
        EXPECT_EQ(t.getPixel32(0, 1).r, 255) << c.name;
        EXPECT_EQ(t.getPixel32(0, 1).g, 0) << c.name;
        EXPECT_EQ(t.getPixel32(1, 1).g, 255) << c.name;
        EXPECT_EQ(t.getPixel32(0, 0).b, 255) << c.name;
        EXPECT_EQ(t.getPixel32(0, 0).r, 0) << c.name;
        // Only the "rgba8" picture has a part-clear pixel, with alpha 0x80 = 128; files without
        // alpha must decode as opaque.
        EXPECT_EQ(t.getPixel32(1, 0), (Color32{255, 255, 255, std::string(c.name) == "rgba8" ? std::uint8_t(0x80) : std::uint8_t(255)})) << c.name;
    }
    Texture grey("grey", 1, 1);
    // Grey has its own checks because its pixels differ from the colour files. The call also shows
    // that decode can do without the error argument.
    ASSERT_TRUE(png::decode(fromHex("89504e470d0a1a0a0000000d494844520000000200000002080000000057dd52f80000000c49444154789c6360f80f8400060001ff93d1e4890000000049454e44ae426082"), grey));
    EXPECT_EQ(grey.getPixel32(0, 1), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(grey.getPixel32(1, 1), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(grey.getPixel32(0, 0), (Color32{255, 255, 255, 255}));
}

TEST(Png, DamagedFilesAreRefusedWithAMessageAndLeaveTheTextureAlone) {
    const FileCase bad[] = {
        {"wrong signature", "89504e580d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001249444154789c63f8cfc0c000c20cff8100001fee05fb0bd9688b0000000049454e44ae426082"},
        {"truncated", "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001249444154789c63f8"},
        {"bad checksum", "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001249444154789c63f8cfc0c000c20cff8100001fee05fb0bd9688a0000000049454e44ae426082"},
        {"zero size", "89504e470d0a1a0a0000000d4948445200000000000000020802000000f9214a4e0000000949444154789c630000000100015eff7df90000000049454e44ae426082"},
        {"over 4096 wide", "89504e470d0a1a0a0000000d49484452000013880000000a0802000000d7b4231c0000000b49444154789c6360800100000a00017f80745e0000000049454e44ae426082"},
        {"empty", ""},
        {"signature only", "89504e470d0a1a0a"},
    };
    for (const FileCase& c : bad) {
        // The 3 x 1 size and the marked pixel would give away a decoder that resized or wrote to
        // the texture before it had found the damage.
        Texture t("kept", 3, 1);
        t.setPixel(0, 0, {1, 2, 3, 4});
        std::string error;
        EXPECT_FALSE(png::decode(fromHex(c.hex), t, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(t.width(), 3) << c.name;
        EXPECT_EQ(t.getPixel32(0, 0), (Color32{1, 2, 3, 4})) << c.name;
    }
}

class PngFiles : public testing_support::EngineTest {};

// Stands in for the process dying between writing the new data and renaming it into place.
void interrupt(const std::filesystem::path&) { throw std::runtime_error("killed mid-write"); }

TEST_F(PngFiles, ASaveInterruptedBeforeItsRenameKeepsThePreviousFile) {
    const auto file = dataPath() / "LevelScreenshot" / "3.png";
    Texture first = sample(TextureFormat::RGB24);
    ASSERT_TRUE(png::save(first, file));
    const auto before = engine::store::readAll(file);
    // Needed for the comparison further down: two failed reads would both be empty and count as
    // equal.
    ASSERT_TRUE(before);

    // 4 x 4 against the first picture's 2 x 2, so the width alone tells which one the file holds.
    Texture second("second", 4, 4, TextureFormat::RGB24);
    engine::store::setBeforeRenameHook(&interrupt);
    // EXPECT rather than ASSERT, so that a failure here still goes on to remove the hook, which
    // would otherwise reach later saves.
    EXPECT_THROW(png::save(second, file), std::runtime_error);
    engine::store::setBeforeRenameHook(nullptr);

    EXPECT_EQ(engine::store::readAll(file), before);
    Texture back("back", 1, 1);
    EXPECT_TRUE(png::decode(*before, back));
    EXPECT_EQ(back.width(), 2);
}

TEST(Texture, NonPositiveSizesThrow) {
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-1, 4}})
        EXPECT_THROW(Texture("t", w, h), std::invalid_argument) << w << "x" << h;
    Texture t("t", 2, 2);
    // Resizing follows the same rule as construction, so an existing texture cannot be brought
    // down to no pixels.
    EXPECT_THROW(t.reinitialize(0, 2, TextureFormat::RGBA32), std::invalid_argument);
}

}  // namespace
