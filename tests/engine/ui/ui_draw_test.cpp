/*
 * Builds small UI scenes on a 20 × 20 screen, renders them and compares single pixels with
 * expected colours, so draw order, masking, fills and texture mapping are judged by what ends up
 * on screen. The fixture creates one overlay canvas, box and image place rectangles by pixel, and
 * frame renders the state of the moment, so a test can change the scene and render again. Pixels
 * that nothing covers are expected to be black. One test compares the picture with raycast
 * results, and another renders a camera into its own texture.
 */
#include <gtest/gtest.h>

#include "engine/input/event_system.h"
#include "engine/render/rendering.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"
#include "support/render_support.h"

namespace {

using namespace engine;
using namespace render_support;

const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// A 20 × 20 screen with an overlay canvas over it at scale 1: UI units are screen pixels.
class UiDrawTest : public testing_support::EngineTest {
protected:
    UiDrawTest() {
        Screen::setSize(20, 20);
        canvas = ui::createCanvas("UI");
    }

    // A rectangle in pixels from the lower-left corner of the parent.
    RectTransform* box(Transform* parent, Rect r, const std::string& name = "box") {
        // Both anchors sit on the parent's lower-left corner and the pivot on the box's own, so
        // the anchored position is a plain offset between the two corners. With the anchors
        // together the parent's size adds nothing, and sizeDelta is the size itself.
        RectTransform* rt = ui::createUIObject(name, parent);
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setAnchoredPosition({r.x, r.y});
        rt->setSizeDelta({r.width, r.height});
        return rt;
    }
    Image* image(Transform* parent, Rect r, Color c, const std::string& name = "image") {
        auto* img = box(parent, r, name)->gameObject()->addComponent<Image>();
        img->setColor(c);
        return img;
    }
    // Renders anew at each call. Read the pixels you need from one result before asking for the
    // next.
    const Texture& frame() { return Rendering::renderScreen(); }

    Canvas* canvas;
};

// The sprite is drawn by a camera without a target texture, so it lands on the screen beneath the
// canvas. Pixel (7, 10) lies in the first image only, (2, 2) in both, and (15, 10) in neither,
// where the sprite, doubled in size to reach that far, shows through.
TEST_F(UiDrawTest, OverlaysDrawOverTheWorldAndLaterSiblingsOnTop) {
    Camera* cam = cameraOver(nullptr);
    spriteAt({0, 0, 0}, unitSprite(flat(kRed)))->transform()->setLocalScale({2, 2, 1});
    image(canvas->transform(), {0, 0, 10, 20}, {0, 0, 1, 1});
    image(canvas->transform(), {0, 0, 5, 5}, {1, 1, 1, 1});
    const Texture& f = frame();
    EXPECT_EQ(f.getPixel32(7, 10), kBlue);
    EXPECT_EQ(f.getPixel32(2, 2), kWhite);
    EXPECT_EQ(f.getPixel32(15, 10), kRed);
    (void)cam;
}

TEST_F(UiDrawTest, OverlayCanvasesGoBySortingOrderAndGroupsFadeTheirSubtree) {
    Canvas* second = ui::createCanvas("Second");
    image(second->transform(), {0, 0, 20, 20}, {1, 0, 0, 1});
    image(canvas->transform(), {0, 0, 20, 20}, {0, 0, 1, 1});
    // The second canvas keeps the order it was created with, which lies between -1 and 1, so
    // changing this one value moves the blue canvas from above the red one to below it.
    canvas->setSortingOrder(1);
    EXPECT_EQ(frame().getPixel32(10, 10), kBlue);
    canvas->setSortingOrder(-1);
    EXPECT_EQ(frame().getPixel32(10, 10), kRed);

    // A group at half alpha over black: white comes out half grey.
    Canvas* faded = ui::createCanvas("Faded");
    // Order 5 lifts this canvas over the other two, whose topmost colour at this point is red.
    faded->setSortingOrder(5);
    RectTransform* group = box(faded->transform(), {0, 0, 20, 20}, "group");
    group->gameObject()->addComponent<CanvasGroup>()->setAlpha(0.5f);
    image(group, {0, 0, 10, 10}, {0, 0, 0, 1});
    image(group, {0, 0, 10, 10}, {1, 1, 1, 1});
    // The group's alpha applies to each image separately. Red goes 255 → 127.5 → 191.25 and green
    // 0 → 0 → 127.5; the tolerance of 1 absorbs rounding. Flattening the group before fading it
    // would leave red at 255, because the white image hides the black one.
    const Color32 c = frame().getPixel32(5, 5);
    // Black at half over red, then white at half over that.
    EXPECT_NEAR(c.r, 191, 1);
    EXPECT_NEAR(c.g, 128, 1);
}

TEST_F(UiDrawTest, MasksClipTheirSubtreeNestedMasksIntersectAndTheCutOutDrawsOutside) {
    image(canvas->transform(), {0, 0, 20, 20}, {0, 0, 0, 1});
    Image* hole = image(canvas->transform(), {5, 5, 10, 10}, {1, 1, 1, 1}, "mask");
    // A hidden mask graphic still clips: its white is not drawn, which is why (7, 7) stays black
    // below.
    hole->gameObject()->addComponent<Mask>()->setShowMaskGraphic(false);
    Image* inner = image(hole->transform(), {5, 5, 10, 10}, {1, 1, 1, 1}, "inner");  // screen 10..20
    inner->gameObject()->addComponent<Mask>()->setShowMaskGraphic(false);
    image(inner->transform(), {-10, -10, 20, 20}, {1, 0, 0, 1}, "clipped");  // covers the screen
    // The outer mask covers 5..15 on both axes and the inner one 5 + 5 = 10 up to 20, so the red
    // child can show only where they overlap, in 10..15.
    const Texture& f = frame();
    EXPECT_EQ(f.getPixel32(12, 12), kRed);   // inside both masks
    EXPECT_EQ(f.getPixel32(7, 7), kBlack);   // inside the outer only
    EXPECT_EQ(f.getPixel32(17, 17), kBlack); // inside the inner only
    EXPECT_EQ(f.getPixel32(2, 2), kBlack);

    // A dark overlay under the mask with "not equal" draws everywhere but the hole.
    auto cutOut = std::make_shared<Material>("cut out");
    cutOut->setInt("_StencilComp", 6);
    // Offset -5 from a parent at 5 puts the overlay at 0..20, the whole screen. It is a child of
    // the mask, so its stencil comparison is made against the area that mask marks.
    Image* overlay = image(hole->transform(), {-5, -5, 20, 20}, {0, 0, 1, 1}, "overlay");
    overlay->setMaterial(cutOut);
    // Created last, it would draw after the inner mask; index 0 moves it ahead of that sibling.
    overlay->transform()->setSiblingIndex(0);
    const Texture& g = frame();
    EXPECT_EQ(g.getPixel32(2, 2), kBlue);
    EXPECT_EQ(g.getPixel32(18, 3), kBlue);
    EXPECT_EQ(g.getPixel32(7, 7), kBlack);
    EXPECT_EQ(g.getPixel32(12, 12), kRed);
}

// The mask graphic is left visible here. The red child spans 5..15 but is cut at 10, so (13, 13)
// is black. The white image spans 8..12 and comes after the mask as its sibling, so (11, 11),
// outside the mask, must be white.
TEST_F(UiDrawTest, ShownMaskGraphicsDrawAndTheStencilIsRestoredForLaterSiblings) {
    Image* m = image(canvas->transform(), {0, 0, 10, 10}, {0, 0, 1, 1}, "mask");
    m->gameObject()->addComponent<Mask>();
    image(m->transform(), {5, 5, 10, 10}, {1, 0, 0, 1});
    image(canvas->transform(), {8, 8, 4, 4}, {1, 1, 1, 1}, "after");
    const Texture& f = frame();
    EXPECT_EQ(f.getPixel32(2, 2), kBlue);
    EXPECT_EQ(f.getPixel32(7, 7), kRed);
    EXPECT_EQ(f.getPixel32(13, 13), kBlack);
    EXPECT_EQ(f.getPixel32(11, 11), kWhite);
}

// One fill setting with two sample pixels, one expected inside the filled part and one outside.
// What an origin number means depends on the method: 1 is the right for a horizontal fill and the
// top for a vertical one.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2Int filled, empty;
};

TEST_F(UiDrawTest, FillsDrawTheirPartByMethodOriginAndDirection) {
    using M = Image::FillMethod;
    // A quarter from the right of 20 pixels fills x from 15 to 20, so 18 is drawn and 12 is not.
    // Radial 90 turns about a corner: half of it clockwise from the bottom left covers the part
    // above the diagonal, with (3, 15) in it and (15, 3) out. Radial 360 turns about the centre,
    // starting at the named side.
    const FillCase cases[] = {
        {"horizontal half from the left", M::Horizontal, 0, true, 0.5f, {5, 10}, {15, 10}},
        {"horizontal quarter from the right", M::Horizontal, 1, true, 0.25f, {18, 10}, {12, 10}},
        {"vertical half from the bottom", M::Vertical, 0, true, 0.5f, {10, 5}, {10, 15}},
        {"vertical quarter from the top", M::Vertical, 1, true, 0.25f, {10, 18}, {10, 12}},
        {"radial 90 half, bottom left, clockwise", M::Radial90, 0, true, 0.5f, {3, 15}, {15, 3}},
        {"radial 90 half, bottom left, counter-clockwise", M::Radial90, 0, false, 0.5f, {15, 3}, {3, 15}},
        {"radial 180 half, bottom, clockwise", M::Radial180, 0, true, 0.5f, {4, 8}, {16, 8}},
        {"radial 180 quarter, left, clockwise", M::Radial180, 1, true, 0.25f, {4, 17}, {4, 3}},
        {"radial 360 quarter, bottom, clockwise", M::Radial360, 0, true, 0.25f, {5, 5}, {15, 5}},
        {"radial 360 quarter, bottom, counter-clockwise", M::Radial360, 0, false, 0.25f, {15, 5}, {5, 5}},
        {"radial 360 half, bottom, clockwise", M::Radial360, 0, true, 0.5f, {5, 15}, {15, 15}},
        {"radial 360 half, top, clockwise", M::Radial360, 2, true, 0.5f, {15, 5}, {5, 5}},
    };
    Image* img = image(canvas->transform(), {0, 0, 20, 20}, {1, 1, 1, 1});
    img->setType(Image::Type::Filled);
    // The same image serves each case, so all four fill settings are written every time and
    // nothing carries over from the case before.
    for (const FillCase& c : cases) {
        img->setFillMethod(c.method);
        img->setFillOrigin(c.origin);
        img->setFillClockwise(c.clockwise);
        img->setFillAmount(c.amount);
        const Texture& f = frame();
        EXPECT_EQ(f.getPixel32(c.filled.x, c.filled.y), kWhite) << c.name;
        EXPECT_EQ(f.getPixel32(c.empty.x, c.empty.y), kBlack) << c.name;
    }
}

TEST_F(UiDrawTest, PreserveAspectAndRawImageUvs) {
    Image* img = image(canvas->transform(), {0, 0, 20, 20}, {1, 1, 1, 1});
    // A 4 × 2 sprite in a 20 × 20 box becomes 20 × 10. The box's pivot is its lower-left corner,
    // so the picture fills y 0..10 and leaves (10, 15) empty until the aspect is released.
    img->setSprite(Sprite::create(flat(kRed, 4, 2), {0, 0, 4, 2}));
    img->setPreserveAspect(true);
    // The 2:1 picture keeps its shape, placed by the pivot (the bottom edge here).
    EXPECT_EQ(frame().getPixel32(10, 5), kRed);
    EXPECT_EQ(frame().getPixel32(10, 15), kBlack);
    img->setPreserveAspect(false);
    EXPECT_EQ(frame().getPixel32(10, 15), kRed);
    img->setEnabled(false);

    auto halves = std::make_shared<Texture>("halves", 2, 1);
    halves->setPixel(0, 0, kRed);
    halves->setPixel(1, 0, kBlue);
    auto* raw = box(canvas->transform(), {0, 0, 20, 20})->gameObject()->addComponent<RawImage>();
    raw->setTexture(halves);
    // Within a quarter of the edges the bilinear filter reads one texel only.
    raw->setUvRect({0.75f, 0, 0.25f, 1});
    // Pixel 2 samples u = 0.75 + 0.25 × 2.5 / 20 ≈ 0.78, beyond the blue texel's centre at 0.75.
    // In the next check pixel 18 samples about 0.23, before the red centre at 0.25.
    EXPECT_EQ(frame().getPixel32(2, 10), kBlue);
    raw->setUvRect({0, 0, 0.25f, 1});
    EXPECT_EQ(frame().getPixel32(18, 10), kRed);
}

// Drawing and hit testing must agree on order: parents below children, earlier siblings below
// later ones, and canvases by sorting order. Pixel (10, 10) lies in both a and b and belongs to b;
// (6, 16) is in c although it is outside c's parent.
TEST_F(UiDrawTest, WhatIsDrawnOnTopIsWhatAPressHits) {
    Image* a = image(canvas->transform(), {0, 0, 12, 12}, {1, 0, 0, 1}, "a");
    Image* b = image(canvas->transform(), {8, 8, 12, 12}, {0, 0, 1, 1}, "b");
    Image* c = image(b->transform(), {-4, 6, 8, 6}, {1, 1, 1, 1}, "c");  // screen 4..12 × 14..20
    Canvas* top = ui::createCanvas("Top");
    top->setSortingOrder(3);
    Image* d = image(top->transform(), {16, 0, 4, 4}, {0, 1, 0, 1}, "d");
    const Texture& f = frame();
    const std::pair<Vec2Int, Image*> probes[] = {{{2, 2}, a}, {{10, 10}, b}, {{6, 16}, c}, {{17, 2}, d}, {{15, 15}, b}, {{10, 4}, a}};
    for (auto [p, want] : probes) {
        // Half a pixel is added to aim the ray at the centre of the pixel that is read.
        auto hits = EventSystem::current().raycastAll({p.x + 0.5f, p.y + 0.5f});
        ASSERT_FALSE(hits.empty()) << p.x << "," << p.y;
        EXPECT_EQ(hits.front().object, want->gameObject()) << p.x << "," << p.y;
        EXPECT_EQ(f.getPixel32(p.x, p.y), Color32::from(want->color())) << p.x << "," << p.y;
    }
}

TEST_F(UiDrawTest, CameraCanvasesDrawIntoTheirCameraOnly) {
    auto target = std::make_shared<RenderTexture>(20, 20, 24);
    Camera* cam = cameraOver(target);
    Canvas* onCamera = ui::createCanvas("Camera UI", RenderMode::ScreenSpaceCamera);
    onCamera->setWorldCamera(cam);
    onCamera->setPlaneDistance(5);
    // A camera canvas in front of the sprite hides it; the overlay never reaches the target.
    spriteAt({0, 0, 10}, unitSprite(flat(kRed)));
    RectTransform* half = box(onCamera->transform(), {0, 0, 10, 20});
    half->gameObject()->addComponent<Image>()->setColor({0, 0, 1, 1});
    image(canvas->transform(), {0, 0, 20, 20}, {1, 1, 1, 1});
    // Renders this camera alone into its target. The overlay is white and covers the screen, so
    // had it been drawn here none of the three pixels would match.
    cam->render();
    EXPECT_EQ(target->getPixel32(7, 10), kBlue);
    EXPECT_EQ(target->getPixel32(12, 10), kRed);
    EXPECT_EQ(target->getPixel32(18, 18), kBlack);
}

}  // namespace
