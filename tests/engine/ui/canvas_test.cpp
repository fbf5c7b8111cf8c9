/*
 * Checks how canvases map their contents to screen pixels, how the scaler picks its factor, and
 * how canvases follow the screen, their camera and a parent canvas. The tests set up the screen
 * and a canvas first, place rectangles under it, and compare corners or sizes with values worked
 * out by hand. Cases that change the screen call restart() first so that nothing carries over from
 * the case before.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ui_fixture.h"

namespace {

using namespace ui_testing;

using CanvasTest = UiTest;

// One button of 200 × 100 at (100, 50) from the centre of each kind of canvas, seen on a
// 1080 × 1920 screen (or a half-size one for the scaled overlay).
TEST_F(CanvasTest, ScreenWorldAndCornerConversionsForEveryKindOfCanvas) {
    // `make` is a function because restart() runs before each case, and the canvas has to be
    // created after it. The rectangle holds the lower left corner and the size: centre (540, 960)
    // plus the offset (100, 50) less half the button gives (540, 960) again.
    struct Case {
        const char* name;
        std::function<Canvas*()> make;
        Rect screenRect;  // where the button lands, in pixels
    };
    const Case cases[] = {
        {"overlay", [] { return ui::createCanvas("overlay"); }, {540, 960, 200, 100}},
        {"scaled overlay",
         [] {
             // Width and height are both half of the reference, so the factor is 0.5 however they
             // are matched. The button shrinks to 100 × 50 and its corner moves to (270, 480).
             Screen::setSize(540, 960);
             Canvas* c = ui::createCanvas("scaled");
             auto* s = c->gameObject()->addComponent<CanvasScaler>();
             s->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
             s->setReferenceResolution({1080, 1920});
             c->refresh();
             return c;
         },
         {270, 480, 100, 50}},
        {"camera",
         [this] {
             Camera* cam = mainCamera(9.6f);
             Canvas* c = ui::createCanvas("camera", RenderMode::ScreenSpaceCamera);
             c->setWorldCamera(cam);
             c->setPlaneDistance(5);
             return c;
         },
         {540, 960, 200, 100}},
        {"world",
         [this] {
             // An orthographic size of 9.6 shows 19.2 units over 1920 pixels, or 100 pixels per
             // unit. The canvas scale of 0.01 then makes one canvas unit one pixel, and moving the
             // canvas by 1 shifts the button 100 pixels right, from 540 to 640.
             mainCamera(9.6f);
             Canvas* c = ui::createCanvas("world", RenderMode::WorldSpace);
             auto* rt = c->rectTransform();
             rt->setSizeDelta({1080, 1920});
             rt->setPosition({1, 0, 0});
             rt->setLocalScale({0.01f, 0.01f, 0.01f});
             return c;
         },
         {640, 960, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        Canvas* canvas = c.make();
        Image* button = graphic("Button", canvas->transform(), {200, 100}, {100, 50});
        step();
        Camera* cam = canvas->eventCamera();
        // A null camera is how an overlay says that its world space is already in pixels. The
        // conversions below take it as it is.
        EXPECT_EQ(cam == nullptr, canvas->renderMode() == RenderMode::ScreenSpaceOverlay);

        auto corners = button->rectTransform()->getWorldCorners();
        // Corners 0 and 2 are the lower left and the upper right, so this one diagonal fixes both
        // position and size.
        Vec2 lowerLeft = RectTransformUtility::worldToScreenPoint(cam, corners[0]);
        Vec2 upperRight = RectTransformUtility::worldToScreenPoint(cam, corners[2]);
        EXPECT_NEAR(lowerLeft.x, c.screenRect.xMin(), 0.05f);
        EXPECT_NEAR(lowerLeft.y, c.screenRect.yMin(), 0.05f);
        EXPECT_NEAR(upperRight.x, c.screenRect.xMax(), 0.05f);
        EXPECT_NEAR(upperRight.y, c.screenRect.yMax(), 0.05f);

        // Screen to world and back lands on the same pixel, in the button's local space too.
        Vec2 centre = c.screenRect.center();
        Vec3 world;
        // ASSERT stops the test on failure, because the lines after it would use a point that was
        // never filled in.
        ASSERT_TRUE(RectTransformUtility::screenPointToWorldPointInRectangle(button->rectTransform(), centre, cam, world));
        Vec2 back = RectTransformUtility::worldToScreenPoint(cam, world);
        EXPECT_NEAR(back.x, centre.x, 0.05f);
        EXPECT_NEAR(back.y, centre.y, 0.05f);
        Vec2 local;
        ASSERT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(button->rectTransform(), centre, cam, local));
        // Local coordinates are measured from the pivot, which lies in the middle of the button,
        // so its centre is (0, 0).
        EXPECT_NEAR(local.x, 0, 0.05f);
        EXPECT_NEAR(local.y, 0, 0.05f);
        EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(button->rectTransform(), centre, cam));
        // Two pixels beyond the right edge is already outside.
        EXPECT_FALSE(RectTransformUtility::rectangleContainsScreenPoint(
            button->rectTransform(), {c.screenRect.xMax() + 2, centre.y}, cam));
    }
}

TEST_F(CanvasTest, SafeAreaAnchorsCoverTheSafeAreaInPixels) {
    struct Case {
        Vec2 screen;
        Rect safe;
        float scale;  // the canvas scaler's factor
    };
    for (const Case& c : {Case{{1080, 1920}, {0, 0, 1080, 1920}, 1}, Case{{1080, 1920}, {0, 102, 1080, 1740}, 1},
                          Case{{1080, 1920}, {44, 102, 992, 1740}, 0.5f}, Case{{2340, 1080}, {88, 0, 2164, 1040}, 2}}) {
        restart();
        Screen::setSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Screen::setSafeArea(c.safe);
        Canvas* canvas = ui::createCanvas("canvas");
        // Anchors are fractions of the parent, so the scale must cancel out. At 0.5 a 1080 pixel
        // screen is 2160 canvas units wide; the left anchor 44 / 1080 lies at 88 units, which is
        // 44 pixels again.
        canvas->setScaleFactor(c.scale);
        RectTransform* panel = ui::createUIObject("SafeArea", canvas->transform());
        Rect s = Screen::safeArea();
        panel->setAnchors({s.x / c.screen.x, s.y / c.screen.y}, {s.xMax() / c.screen.x, s.yMax() / c.screen.y});
        // With no extra size and no offset, the panel's edges sit exactly on its anchors.
        panel->setSizeDelta({});
        panel->setAnchoredPosition({});
        auto corners = panel->getWorldCorners();  // an overlay's world space is the screen's pixels
        EXPECT_NEAR(corners[0].x, c.safe.xMin(), 0.01f);
        EXPECT_NEAR(corners[0].y, c.safe.yMin(), 0.01f);
        EXPECT_NEAR(corners[2].x, c.safe.xMax(), 0.01f);
        EXPECT_NEAR(corners[2].y, c.safe.yMax(), 0.01f);
    }
}

TEST_F(CanvasTest, ScalerMatchesWidthHeightOrABlend) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        Vec2 screen;
        float expected;
    };
    // Against 1080 × 1920, the tall screen has ratios 1 and 1.25, and match 0 or 1 picks one of
    // them. The wide screen has 2 and 0.5: the even blend gives 1, since halving and doubling
    // cancel out, where a plain average would give 1.25. Expand takes the smaller ratio and Shrink
    // the larger.
    for (const Case& c : {Case{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {1080, 2400}, 1},
                          Case{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {1080, 2400}, 1.25f},
                          Case{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2160, 960}, 1},
                          Case{CanvasScaler::ScreenMatchMode::Expand, 0, {2160, 960}, 0.5f},
                          Case{CanvasScaler::ScreenMatchMode::Shrink, 0, {2160, 960}, 2}}) {
        // The scaler sits on an object without a canvas; scaleFor gets the size as an argument, so
        // the real screen stays as it is.
        auto* s = GameObject::create("scaler")->addComponent<CanvasScaler>();
        s->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        s->setReferenceResolution({1080, 1920});
        s->setScreenMatchMode(c.mode);
        s->setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(s->scaleFor(c.screen), c.expected, 1e-4f);
    }
}

TEST_F(CanvasTest, AScreenCanvasFollowsAScreenResize) {
    Canvas* canvas = ui::createCanvas("canvas");
    RectTransform* corner = box("corner", canvas->transform(), {100, 100});
    // Anchored to the upper right corner, the box's centre stays 50 pixels inside both edges: 720
    // - 50 = 670 and 1280 - 50 = 1230 once a frame has picked up the new size.
    corner->setAnchors({1, 1}, {1, 1});
    corner->setAnchoredPosition({-50, -50});
    Screen::setSize(720, 1280);
    step();
    EXPECT_EQ(canvas->rectTransform()->rect().size(), (Vec2{720, 1280}));
    EXPECT_EQ(corner->position(), (Vec3{670, 1230, 0}));
}

TEST_F(CanvasTest, CameraCanvasWithoutCameraActsAsOverlayAndNestedCanvasesInherit) {
    Canvas* canvas = ui::createCanvas("canvas", RenderMode::ScreenSpaceCamera);
    canvas->setSortingOrder(4);
    // Without a camera the canvas falls back to overlay behaviour, and eventCamera() is null as
    // for a real overlay.
    EXPECT_EQ(canvas->effectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->eventCamera(), nullptr);
    RectTransform* inner = ui::createUIObject("inner", canvas->transform());
    Canvas* nested = inner->gameObject()->addComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    // A nested canvas reports its parent's order until it overrides sorting. Only then does its
    // own 9 count.
    EXPECT_EQ(nested->sortingOrder(), 4);
    nested->setOverrideSorting(true);
    nested->setSortingOrder(9);
    EXPECT_EQ(nested->sortingOrder(), 9);
}

}  // namespace
