#pragma once
// Where the screen frame sits in a window of another size: scaled to fit, aspect kept, centred,
// with bars on the two sides that are left over.

#include "engine/core/math.h"

namespace engine {

struct Letterbox {
    // The frame's rectangle in window pixels, from the window's top left.
    int x = 0, y = 0, width = 0, height = 0;
    // The engine's screen size.
    int screenWidth = 0, screenHeight = 0;

    // The largest centred rectangle of the screen's aspect inside the window; empty when either
    // has no area.
    static Letterbox fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    bool empty() const { return width <= 0 || height <= 0 || screenWidth <= 0 || screenHeight <= 0; }
    // A window point (pixels from the top left) as a screen point (pixels from the bottom left),
    // clamped to the centres of the screen's edge pixels; the screen's centre when empty.
    Vec2 toScreen(float windowX, float windowY) const;
    // The centre of a window pixel as a screen point.
    Vec2 pixelToScreen(int windowX, int windowY) const {
        return toScreen(static_cast<float>(windowX) + 0.5f, static_cast<float>(windowY) + 0.5f);
    }
};

// A window size for a screen on a display: the screen's aspect, as large as fits in 90% of the
// display, never larger than the screen itself, at least 1 × 1.
struct WindowSize {
    int width = 0, height = 0;
};
WindowSize fitWindowToDisplay(int displayWidth, int displayHeight, int screenWidth, int screenHeight);

}  // namespace engine
