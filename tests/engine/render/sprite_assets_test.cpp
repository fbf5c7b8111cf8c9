/*
 * Runs SpriteAssets against a content folder built for each test, holding one 4 by 2 PNG with its
 * sprite record and one file that is no picture. Loading by path must combine the decoded pixels
 * with the pivot and density from the record. Building from a JSON record must still give a sprite
 * when the picture is missing, broken or refused, only without a texture.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/png.h"
#include "engine/render/sprite_assets.h"
#include "engine/store/file.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// An engine over a content folder of its own, with a PNG and its sprite record in it.
class SpriteAssetsTest : public testing_support::EngineTest {
protected:
    SpriteAssetsTest() {
        Texture t("sofa", 4, 2);
        // One red pixel away from row 0 makes a picture that was loaded upside down show up in the
        // pixel check below.
        t.setPixel(0, 1, {255, 0, 0, 255});
        png::save(t, content.path() / "Resources" / "Props" / "sofa.png");
        store::writeAtomic(content.path() / "Resources" / "Props" / "sofa.sprite.json", R"({"pivot": {"x": 0, "y": 1}, "pixelsPerUnit": 4})");
        store::writeAtomic(content.path() / "Resources" / "Props" / "broken.png", "not a png");
        // The old engine goes first and the new one is made only after the files are written, with
        // its content path set to this folder.
        engine_.reset();
        auto c = config();
        c.contentPath = content.path();
        engine_ = std::make_unique<Engine>(c);
    }
    testing_support::TempDir content;
};

TEST_F(SpriteAssetsTest, PngSpritesTakeTheirRecordAndWinOverPlaceholders) {
    SpritePtr s = SpriteAssets::load("Props/sofa");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), "sofa");
    EXPECT_EQ(s->rect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(s->normalizedPivot(), (Vec2{0, 1}));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 4);
    EXPECT_EQ(s->texture()->getPixel32(0, 1), (Color32{255, 0, 0, 255}));
    // A second load gives back the same object, not an equal copy.
    EXPECT_EQ(SpriteAssets::load("Props/sofa"), s);

    const struct {
        const char* name;
        nlohmann::json record;
        bool pixels;
    } cases[] = {
        {"a record naming a picture by path", {{"name", "Sofa"}, {"path", "Props/sofa"}, {"width", 50}, {"height", 50}}, true},
        {"a record without a picture", {{"name", "Lamp"}, {"width", 64}, {"height", 32}}, false},
        {"a record whose picture does not decode", {{"name", "x"}, {"path", "Props/broken"}, {"width", 8}, {"height", 8}}, false},
        {"a name that is no path", {{"name", "../secret"}, {"width", 8}, {"height", 8}}, false},
    };
    for (const auto& c : cases) {
        SpritePtr r = SpriteAssets::fromRecord(c.record);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->texture() != nullptr, c.pixels) << c.name;
        // The first record claims 50 by 50 while its picture is 4 by 2, so the size is compared
        // only where no picture was found, such as 64 for the lamp.
        if (!c.pixels) {
            EXPECT_EQ(r->rect().width, c.record["width"].get<float>()) << c.name;
        }
    }
    // A null record gives no sprite at all, unlike a record that merely lacks a picture.
    EXPECT_EQ(SpriteAssets::fromRecord(nlohmann::json()), nullptr);
}

}  // namespace
