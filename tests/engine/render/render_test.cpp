/*
 * Draws small scenes with a camera into a render target or the screen, then reads single pixels
 * back to check order, blending, orientation, masks, clearing and clipping. A test sets up the
 * camera and sprites, calls render and probes the target at world positions; cameras made by
 * cameraOver show 2 units of height, so the 20 x 20 target spans -1 to 1 both ways at 10 pixels a
 * unit. Tests that loop over cases reuse that target and destroy their objects at once, so that
 * nothing from one case is drawn in the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/png.h"
#include "engine/render/placeholder.h"
#include "engine/render/rasterizer.h"
#include "engine/render/rendering.h"
#include "engine/render/sorting_layer.h"
#include "engine/store/file.h"
#include "support/render_support.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using namespace render_support;

class RenderTest : public testing_support::EngineTest {
protected:
    RenderTexturePtr target = std::make_shared<RenderTexture>(20, 20, 24);
};

const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

TEST_F(RenderTest, TheScreenshotPathReadsBackEncodesAndDecodesToEqualPixels) {
    auto rt = std::make_shared<RenderTexture>(800, 800, 24);
    Camera* cam = cameraOver(rt, {1, 1, 1, 1});
    spriteAt({-0.5f, 0, 0}, unitSprite(flat(kRed)));
    cam->render();
    // readPixels copies from the active render texture, so this has to come before it. The pointer
    // is a raw one and is cleared again while rt is still alive.
    RenderTexture::setActive(rt.get());
    Texture shot("shot", 800, 800, TextureFormat::RGB24);
    shot.readPixels({0, 0, 800, 800}, 0, 0);
    shot.apply();
    RenderTexture::setActive(nullptr);
    cam->setTargetTexture(nullptr);

    const auto file = dataPath() / "LevelScreenshot" / "12.png";
    ASSERT_TRUE(png::save(shot, file));
    auto bytes = store::readAll(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(static_cast<unsigned char>(bytes->at(25)), 2);  // 24-bit colour
    auto back = png::decodeNew(*bytes, "12");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 800);
    ASSERT_EQ(back->height(), 800);
    // PNG loses nothing, so the whole picture must match to the byte; the single pixels below show
    // that it is also the right picture.
    EXPECT_EQ(back->pixels(), shot.pixels());
    // The red square sits left of centre (world -1..0 by -0.5..0.5 is pixels 0..400 by 200..600).
    EXPECT_EQ(back->getPixel32(200, 400), kRed);
    EXPECT_EQ(back->getPixel32(600, 400), (Color32{255, 255, 255, 255}));
    // Row 700 is above the square, which ends at row 600. A picture saved upside down would still
    // pass these probes, since the square is centred vertically.
    EXPECT_EQ(back->getPixel32(200, 700), (Color32{255, 255, 255, 255}));
}

struct OrderCase {
    const char* name;
    const char* layerA;
    int orderA;
    // A smaller z is nearer to the camera: -1 lies over 0 when layer and order are equal.
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aOnTop;  // a is created first
};

TEST_F(RenderTest, LayerGoesOverOrderOverDistanceOverCreation) {
    // The layer has to exist before a sprite is given its name. Added after the default layer, it
    // draws over it.
    SortingLayer::add("Front");
    const OrderCase cases[] = {
        {"later creation on top", "Default", 0, 0, "Default", 0, 0, false},
        {"nearer on top", "Default", 0, -1, "Default", 0, 0, true},
        {"order beats distance", "Default", 5, 0, "Default", 0, -5, true},
        {"a high order beats anything nearer", "Default", 5000, 3, "Default", 2500, -3, true},
        {"layer beats order", "Front", 0, 0, "Default", 9999, -5, true},
    };
    for (const OrderCase& c : cases) {
        Camera* cam = cameraOver(target);
        auto* a = spriteAt({0, 0, c.zA}, unitSprite(flat(kRed)));
        auto* b = spriteAt({0, 0, c.zB}, unitSprite(flat(kBlue)));
        a->setSortingLayerName(c.layerA), a->setSortingOrder(c.orderA);
        b->setSortingLayerName(c.layerB), b->setSortingOrder(c.orderB);
        cam->render();
        EXPECT_EQ(probe(*target, 0, 0), c.aOnTop ? kRed : kBlue) << c.name;
        // Destroyed at once, not at the end of a frame, because the next case renders straight
        // away and would still see these sprites.
        for (auto* go : {a->gameObject(), b->gameObject(), cam->gameObject()}) destroyImmediate(go);
    }
}

TEST_F(RenderTest, BlendingIsStraightAlphaWithinOneStep) {
    struct Case {
        Color background;
        Color32 sprite;
        Color tint;
    };
    // The first case traced: a = 128 / 255 = 0.502, so white over black gives 0.502 in each
    // channel. The last has a = 0 and must leave the background as it was.
    const Case cases[] = {
        {{0, 0, 0, 1}, {255, 255, 255, 128}, {1, 1, 1, 1}},
        {{1, 1, 1, 1}, {255, 0, 0, 64}, {1, 1, 1, 1}},
        {{0.2f, 0.4f, 0.6f, 1}, {10, 200, 90, 255}, {1, 1, 1, 0.3f}},
        {{0.5f, 0.5f, 0.5f, 1}, {255, 255, 255, 255}, {0.25f, 0.5f, 1, 1}},
        {{0.1f, 0.9f, 0.3f, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Camera* cam = cameraOver(target, c.background);
        auto* s = spriteAt({0, 0, 0}, unitSprite(flat(c.sprite)));
        s->setColor(c.tint);
        cam->render();
        const Color got = probe(*target, 0, 0).toColor();
        const Color src = c.sprite.toColor();
        // The sprite's alpha and the tint's multiply; the tint also scales the colour before a
        // weights it against the background.
        const float a = src.a * c.tint.a;
        const float want[3] = {src.r * c.tint.r * a + c.background.r * (1 - a), src.g * c.tint.g * a + c.background.g * (1 - a),
                               src.b * c.tint.b * a + c.background.b * (1 - a)};
        // One step of an 8-bit channel is 1 / 255. The extra hundredth keeps float rounding from
        // failing a result exactly one step off.
        EXPECT_NEAR(got.r, want[0], 1.01f / 255);
        EXPECT_NEAR(got.g, want[1], 1.01f / 255);
        EXPECT_NEAR(got.b, want[2], 1.01f / 255);
        destroyImmediate(s->gameObject());
        destroyImmediate(cam->gameObject());
    }
}

TEST_F(RenderTest, FlipsRotationAndMirroringTurnThePicture) {
    // Left half red, right half blue.
    auto t = std::make_shared<Texture>("halves", 2, 1);
    t->setPixel(0, 0, kRed);
    t->setPixel(1, 0, kBlue);
    auto sprite = Sprite::create(t, {0, 0, 2, 1}, {0.5f, 0.5f}, 1);  // 2 × 1 units
    struct Case {
        const char* name;
        bool flipX;
        float rotation;
        float scaleX;
        bool swapped;
    };
    // Flip, half turn and negative scale each swap the halves, so two of them together cancel out,
    // as in the last case. A negative scale also reverses the order of the corners, and the sprite
    // must still be drawn.
    const Case cases[] = {
        {"as is", false, 0, 1, false},
        {"flipped", true, 0, 1, true},
        {"turned half round", false, 180, 1, true},
        {"mirrored by scale", false, 0, -1, true},
        {"flipped and mirrored", true, 0, -1, false},
    };
    for (const Case& c : cases) {
        Camera* cam = cameraOver(target);
        auto* s = spriteAt({0, 0, 0}, sprite);
        s->setFlipX(c.flipX);
        s->transform()->setLocalEulerAngles({0, 0, c.rotation});
        s->transform()->setLocalScale({c.scaleX, 1, 1});
        cam->render();
        // Bilinear sampling blends across the middle; probe well inside each half.
        EXPECT_EQ(probe(*target, -0.85f, 0), c.swapped ? kBlue : kRed) << c.name;
        // The sprite spans -1 to 1 with its texel centres at -0.5 and 0.5. The colours mix only
        // between those centres, so 0.85 gives a pure one.
        EXPECT_EQ(probe(*target, 0.85f, 0), c.swapped ? kRed : kBlue) << c.name;
        destroyImmediate(s->gameObject());
        destroyImmediate(cam->gameObject());
    }
}

TEST_F(RenderTest, ANinetyDegreeTurnPutsTheRightHalfOnTop) {
    auto t = std::make_shared<Texture>("halves", 2, 1);
    t->setPixel(0, 0, kRed);
    t->setPixel(1, 0, kBlue);
    Camera* cam = cameraOver(target);
    auto* s = spriteAt({0, 0, 0}, Sprite::create(t, {0, 0, 2, 1}, {0.5f, 0.5f}, 1));
    // A positive angle turns counter-clockwise, which carries the right end, blue, to the top.
    s->transform()->setLocalEulerAngles({0, 0, 90});
    cam->render();
    EXPECT_EQ(probe(*target, 0, 0.85f), kBlue);
    EXPECT_EQ(probe(*target, 0, -0.85f), kRed);
    // Upright, the sprite is 1 unit wide and ends at x = 0.5, so background shows here.
    EXPECT_EQ(probe(*target, 0.85f, 0), kBlack);
}

TEST_F(RenderTest, TheCullingMaskLeavesOutLayers) {
    Camera* cam = cameraOver(target);
    auto* s = spriteAt({0, 0, 0}, unitSprite(flat(kRed)));
    s->gameObject()->setLayer(5);
    cam->setCullingMask(~(1 << 5));
    cam->render();
    EXPECT_EQ(probe(*target, 0, 0), kBlack);
    // Now only layer 5 is let through. The red result proves that the mask, and nothing else, kept
    // the sprite out before.
    cam->setCullingMask(1 << 5);
    cam->render();
    EXPECT_EQ(probe(*target, 0, 0), kRed);
}

TEST_F(RenderTest, ClearFlagsDecideWhatIsKept) {
    const std::pair<CameraClearFlags, bool> cases[] = {
        {CameraClearFlags::SolidColor, true}, {CameraClearFlags::Skybox, true}, {CameraClearFlags::Depth, false}, {CameraClearFlags::Nothing, false}};
    for (auto [flags, cleared] : cases) {
        // Green is put in before the camera renders, so finding it afterwards means the camera did
        // not clear.
        Rasterizer::fill(*target, {0, 0, 20, 20}, kGreen);
        Camera* cam = cameraOver(target, {0, 0, 1, 1});
        cam->setClearFlags(flags);
        // The sprite covers 0 to 1 both ways and leaves (-0.5, -0.5) bare, where the clear shows.
        // Skybox is expected to clear to the background colour just as SolidColor does.
        spriteAt({0.5f, 0.5f, 0}, unitSprite(flat(kRed)));
        cam->render();
        EXPECT_EQ(probe(*target, -0.5f, -0.5f), cleared ? kBlue : kGreen) << static_cast<int>(flags);
        EXPECT_EQ(probe(*target, 0.5f, 0.5f), kRed) << static_cast<int>(flags);
        // Finding the transforms reaches the camera and the sprite alike, without keeping a
        // pointer to either.
        for (auto* go : findObjectsOfType<Transform>()) destroyImmediate(go->gameObject());
    }
}

TEST_F(RenderTest, CamerasDrawToTheScreenByDepth) {
    Screen::setSize(20, 20);
    Camera* low = cameraOver(nullptr, {1, 0, 0, 1});
    Camera* high = cameraOver(nullptr, {0, 0, 1, 1});
    // The right half is columns 10 to 19, so column 2 shows low and column 17 shows high.
    high->setRect({0.5f, 0, 0.5f, 1});
    low->setDepth(1), high->setDepth(2);
    const Texture& frame = Rendering::renderScreen();
    EXPECT_EQ(frame.getPixel32(2, 10), kRed);
    EXPECT_EQ(frame.getPixel32(17, 10), kBlue);
    // At depth 3 low draws last, and its full-screen clear covers what high drew.
    low->setDepth(3);
    EXPECT_EQ(Rendering::renderScreen().getPixel32(17, 10), kRed);
}

TEST_F(RenderTest, ATargetSetsThePixelRectAspectAndConversions) {
    Screen::setSize(1080, 1920);
    Camera* cam = cameraOver(std::make_shared<RenderTexture>(200, 100, 24));
    EXPECT_EQ(cam->pixelRect(), (Rect{0, 0, 200, 100}));
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // 100 pixels for 2 units is 50 a unit, so the point lands at x = 100 + 2 * 50 = 200 and y = 50
    // + 1 * 50 = 100, the upper right corner.
    const Vec3 screen = cam->worldToScreenPoint({2, 1, 0});
    EXPECT_NEAR(screen.x, 200, 1e-3);
    EXPECT_NEAR(screen.y, 100, 1e-3);
    // The square sprite stays square in a wide target.
    spriteAt({0, 0, 0}, unitSprite(flat(kRed)));
    cam->render();
    const Texture& t = *cam->targetTexture();
    // Half a unit is 25 pixels, so the edge lies at x = 125: 124 is inside and 126 outside.
    EXPECT_EQ(t.getPixel32(100 + 24, 50), kRed);
    EXPECT_EQ(t.getPixel32(100 + 26, 50), kBlack);
    // The test keeps no pointer of its own to the target, so t must not be read after this line.
    cam->setTargetTexture(nullptr);
    EXPECT_EQ(cam->pixelRect(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(RenderTest, ReadPixelsIsClippedToBothTextures) {
    Rasterizer::fill(*target, {0, 0, 20, 20}, kGreen);
    Rasterizer::fill(*target, {0, 0, 1, 1}, kRed);
    RenderTexture::setActive(target.get());
    Texture t("t", 8, 8);
    t.readPixels({-2, -2, 30, 30}, 0, 0);
    RenderTexture::setActive(nullptr);
    // The source's corner moved with the part cut away: source (0, 0) lands at (2, 2).
    EXPECT_EQ(t.getPixel32(2, 2), kRed);
    // With the shift of 2, this pixel comes from source (5, 5), which is green. Columns and rows
    // past 7 do not fit into t and are cut off.
    EXPECT_EQ(t.getPixel32(7, 7), kGreen);
    // The two lowest rows and columns have no source pixel and keep what the new texture held.
    EXPECT_EQ(t.getPixel32(0, 0), (Color32{0, 0, 0, 0}));
}

TEST_F(RenderTest, BrokenTransformsAreSkippedAndOversizedRectsClamped) {
    Camera* cam = cameraOver(target);
    // With a sound scale it would cover the middle of the view; the NaN must make it vanish
    // without stopping the sprite after it.
    auto* bad = spriteAt({0, 0, 0}, unitSprite(flat(kBlue)));
    bad->transform()->setLocalScale({std::numeric_limits<float>::quiet_NaN(), 1, 1});
    // A rect past its 4 × 4 texture samples only the texture.
    auto t = flat(kRed);
    spriteAt({0.5f, 0.5f, 0}, Sprite::create(t, {0, 0, 40, 40}, {0.5f, 0.5f}, 40));
    cam->render();
    // The sprite's centre is at (20, 20) in its 40 x 40 rect, far past the 4 x 4 texture, and must
    // still come out red.
    EXPECT_EQ(probe(*target, 0.5f, 0.5f), kRed);
    EXPECT_EQ(probe(*target, -0.5f, -0.5f), kBlack);
}

TEST_F(RenderTest, SpritesWithoutPixelsDrawTheirNamesPlaceholderTheSameEachTime) {
    Camera* cam = cameraOver(target);
    auto sprite = [](const char* name) {
        // No texture is given; 200 pixels at 100 a unit make 2 units, which fills the view exactly
        // and puts the placeholder's corner on pixel (0, 0).
        auto s = Sprite::create(nullptr, {0, 0, 200, 200}, {0.5f, 0.5f}, 100);
        s->setName(name);
        return s;
    };
    spriteAt({0, 0, 0}, sprite("Sofa"));
    cam->render();
    const Color32 sofa = probe(*target, 0, 0.7f);
    EXPECT_EQ(sofa, placeholder::colorOf("Sofa"));
    // The same name and size must give the same result twice, and these two names must differ in
    // colour.
    EXPECT_EQ(placeholder::texture("Sofa", 200, 200), placeholder::texture("Sofa", 200, 200));
    EXPECT_NE(placeholder::colorOf("Sofa"), placeholder::colorOf("Lamp"));
    // The rounded corner leaves the background showing.
    EXPECT_EQ(target->getPixel32(0, 0), kBlack);
}

}  // namespace
