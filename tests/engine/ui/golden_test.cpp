// A golden image of a small built scene: world sprites (flat, turned, placeholder art), an overlay
// with images, a radial fill, a mask and a rich-text label, compared with tests/golden/ within a
// tolerance. On a mismatch the frame and a diff image are written beside the test binary
// (golden-out/). To refresh the golden image after an intended change:
//   HM_REFRESH_GOLDEN=1 build/tests/test_engine_ui --gtest_filter='GoldenImage.*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/png.h"
#include "engine/render/rendering.h"
#include "engine/store/file.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"
#include "support/render_support.h"

namespace {

using namespace engine;
using namespace render_support;
namespace fs = std::filesystem;

const fs::path kGolden = fs::path(HM_CONTENT_DIR) / ".." / "tests" / "golden" / "small_scene.png";

// Both tests draw the scene that build() sets up, so a change in there changes the picture the
// golden image has to match.
class GoldenImage : public testing_support::EngineTest {
protected:
    // Returns a reference to the rendered frame, so a caller that needs the pixels after another
    // render has to copy them first.
    const Texture& build() {
        // With an orthographic size of 3.2 the 64 pixel height shows 6.4 world units, so one unit
        // is 10 pixels and the sprite at (-3, 1) is centred on pixel (18, 42), counted from the
        // lower left.
        Screen::setSize(96, 64);
        Camera* cam = cameraOver(nullptr, {0.2f, 0.3f, 0.4f, 1});
        cam->setOrthographicSize(3.2f);
        spriteAt({-3, 1, 0}, unitSprite(flat({230, 120, 40, 255})));
        auto* turned = spriteAt({-1.5f, -1, 0}, unitSprite(flat({40, 200, 90, 200})));
        turned->transform()->setLocalEulerAngles({0, 0, 30});
        // There is no texture behind this sprite, which brings in the placeholder drawing; 200 ×
        // 120 at 100 pixels per unit still gives it a size of 2 × 1.2 units.
        auto sofa = Sprite::create(nullptr, {0, 0, 200, 120}, {0.5f, 0.5f}, 100);
        sofa->setName("Sofa");
        spriteAt({2, 1.5f, 0}, sofa);

        Canvas* canvas = ui::createCanvas("UI");
        // Anchors and pivot both sit in the lower left corner, so the Rect reads directly as an
        // offset from the parent's lower left corner plus a size.
        auto box = [&](Transform* parent, Rect r) {
            RectTransform* rt = ui::createUIObject("box", parent);
            rt->setAnchors({0, 0}, {0, 0});
            rt->setPivot({0, 0});
            rt->setAnchoredPosition({r.x, r.y});
            rt->setSizeDelta({r.width, r.height});
            return rt;
        };
        auto* panel = box(canvas->transform(), {4, 4, 40, 24})->gameObject()->addComponent<Image>();
        panel->setColor({1, 1, 1, 0.7f});
        auto* dial = box(canvas->transform(), {70, 4, 22, 22})->gameObject()->addComponent<Image>();
        dial->setColor({1, 0.8f, 0, 1});
        dial->setType(Image::Type::Filled);
        dial->setFillAmount(0.6f);
        RectTransform* window = box(canvas->transform(), {48, 4, 16, 16});
        window->gameObject()->addComponent<Image>();
        window->gameObject()->addComponent<Mask>()->setShowMaskGraphic(false);
        // The child spans x -8..24 and y 8..40 of a 16 × 16 window, so the mask leaves its upper
        // half: x 48..64, y 12..20 on the screen.
        box(window, {-8, 8, 32, 32})->gameObject()->addComponent<Image>()->setColor({0.6f, 0.1f, 0.6f, 1});
        auto* label = box(canvas->transform(), {2, 40, 92, 22})->gameObject()->addComponent<Text>();
        label->setFontSize(12);
        label->setColor({1, 1, 1, 1});
        label->setAlignment(TextAnchor::MiddleCenter);
        label->setText("Hi <color=#ff4040>there</color> <b>bold</b>");
        step();
        return Rendering::renderScreen();
    }
};

TEST_F(GoldenImage, TheSmallSceneMatchesItsPicture) {
    const Texture& frame = build();
    if (std::getenv("HM_REFRESH_GOLDEN")) {
        ASSERT_TRUE(png::save(frame, kGolden));
        // A refresh run ends as skipped, so it can't be mistaken for a comparison that passed.
        GTEST_SKIP() << "refreshed " << kGolden;
    }
    auto bytes = store::readAll(kGolden);
    ASSERT_TRUE(bytes) << "missing " << kGolden;
    Texture golden("golden", 1, 1);
    ASSERT_TRUE(png::decode(*bytes, golden));
    // The loop below reads both textures at the same coordinates, so the sizes have to agree
    // before it starts.
    ASSERT_EQ(golden.width(), frame.width());
    ASSERT_EQ(golden.height(), frame.height());
    // Up to 8 steps per channel anywhere; a few pixels may differ more (glyph edges).
    Texture diff("diff", frame.width(), frame.height(), TextureFormat::RGB24);
    int off = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const Color32 a = frame.getPixel32(x, y), b = golden.getPixel32(x, y);
            // The largest of the three channel differences decides and alpha is left out:
            // differences of 3, 9 and 1 give 9, which counts as one pixel off.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > 8) ++off;
            diff.setPixel(x, y, d > 8 ? Color32{255, 0, 255, 255} : Color32{static_cast<std::uint8_t>(a.r / 3), static_cast<std::uint8_t>(a.g / 3), static_cast<std::uint8_t>(a.b / 3), 255});
        }
    // Half a percent of the frame: 96 × 64 / 200 is 30 pixels in integer division.
    const int allowed = frame.width() * frame.height() / 200;
    if (off > allowed) {
        png::save(frame, fs::current_path() / "golden-out" / "small_scene.png");
        png::save(diff, fs::current_path() / "golden-out" / "small_scene.diff.png");
    }
    EXPECT_LE(off, allowed) << "see " << (fs::current_path() / "golden-out");
}

TEST_F(GoldenImage, AFrameDrawnTwiceIsIdentical) {
    // The pixels are copied before the second render. No step runs in between, so any difference
    // comes from drawing alone, and no tolerance is given.
    const std::vector<std::uint8_t> first = build().pixels();
    EXPECT_EQ(Rendering::renderScreen().pixels(), first);
}

}  // namespace
