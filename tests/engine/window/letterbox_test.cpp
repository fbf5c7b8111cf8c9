#include <gtest/gtest.h>

#include "engine/window/letterbox.h"

namespace {

using engine::Letterbox;
using engine::Vec2;

TEST(Letterbox, FitsTheScreenAspectWithBarsOnTheSidesLeftOver) {
    struct Case {
        int windowW, windowH;
        int x, y, width, height;
    };
    const Case cases[] = {
        {1080, 1920, 0, 0, 1080, 1920},   // the screen's own size
        {540, 1200, 0, 120, 540, 960},    // too tall: bars above and below
        {1200, 960, 330, 0, 540, 960},    // too wide: bars left and right
        {541, 961, 0, 0, 540, 961},       // the limiting side fills, the other rounds down
        {0, 900, 0, 0, 0, 0},             // no area
        {600, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::fit(c.windowW, c.windowH, 1080, 1920);
        EXPECT_EQ(box.x, c.x) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.y, c.y) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.width, c.width) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.height, c.height) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.empty(), c.width == 0) << c.windowW << "x" << c.windowH;
    }
}

TEST(Letterbox, WindowPixelsMapToScreenPixelsFromTheBottomLeft) {
    struct Case {
        int windowW, windowH;
        int px, py;  // a window pixel, from the top left
        Vec2 screen;
    };
    const Case cases[] = {
        {1080, 1920, 0, 0, {0.5f, 1919.5f}},      // top left pixel's centre
        {1080, 1920, 1079, 1919, {1079.5f, 0.5f}},
        {540, 1200, 269, 599, {539, 961}},        // half scale, below the top bar
        {1200, 960, 599, 479, {539, 961}},        // the same point after a resize to landscape
        {540, 1200, 0, 120, {1, 1919}},
        {540, 1200, 100, 10, {201, 1919.5f}},     // in the top bar: clamped to the screen
        {1200, 960, 5, 900, {0.5f, 119}},         // in the left bar
        {1200, 960, 1199, 959, {1079.5f, 1}},     // in the right bar
    };
    for (const Case& c : cases) {
        const Vec2 p = Letterbox::fit(c.windowW, c.windowH, 1080, 1920).pixelToScreen(c.px, c.py);
        EXPECT_NEAR(p.x, c.screen.x, 1e-3) << c.windowW << "x" << c.windowH << " at " << c.px << "," << c.py;
        EXPECT_NEAR(p.y, c.screen.y, 1e-3) << c.windowW << "x" << c.windowH << " at " << c.px << "," << c.py;
    }
}

TEST(Letterbox, AnEmptyBoxMapsToTheScreenCentreWithoutDividing) {
    const Vec2 p = Letterbox::fit(0, 0, 1080, 1920).toScreen(10, 10);
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 960);
}

TEST(Letterbox, TheWindowFitsTheDisplayAtTheScreenAspect) {
    struct Case {
        int displayW, displayH, screenW, screenH;
        int width, height;
    };
    const Case cases[] = {
        {1920, 1080, 1080, 1920, 546, 972},   // a landscape desktop: 90% of its height
        {3840, 2160, 1080, 1920, 1080, 1920}, // room to spare: never above the screen's size
        {1080, 2400, 1080, 1920, 972, 1728},  // a portrait display: 90% of its width
        {1024, 768, 540, 960, 388, 691},
        {0, 0, 1080, 1920, 1, 1},
    };
    for (const Case& c : cases) {
        const auto size = engine::fitWindowToDisplay(c.displayW, c.displayH, c.screenW, c.screenH);
        EXPECT_EQ(size.width, c.width) << c.displayW << "x" << c.displayH;
        EXPECT_EQ(size.height, c.height) << c.displayW << "x" << c.displayH;
    }
}

}  // namespace
