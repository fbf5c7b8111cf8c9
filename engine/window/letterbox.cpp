/*
 * Fits one rectangle inside another in whole pixels and maps points back out of the result. The
 * window size for a display comes from the same fit, with the usable part of the display standing
 * in as the window.
 */
#include "engine/window/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    Letterbox box;
    box.screenWidth = screenWidth;
    box.screenHeight = screenHeight;
    if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return box;
    // Compared in 64 bits: which side limits is the one with the smaller window / screen ratio.
    const long long wideness = static_cast<long long>(windowWidth) * screenHeight;
    const long long tallness = static_cast<long long>(windowHeight) * screenWidth;
    // A 1000 × 500 window and a 400 × 300 screen give 300000 against 200000: height limits, the
    // box is 666 × 500 and x is 167.
    if (wideness > tallness) {
        box.height = windowHeight;
        box.width = static_cast<int>(tallness / screenHeight);
    } else {
        box.width = windowWidth;
        box.height = static_cast<int>(wideness / screenWidth);
    }
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

Vec2 Letterbox::toScreen(float windowX, float windowY) const {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    if (empty()) return {w / 2, h / 2};
    const float sx = (windowX - static_cast<float>(x)) * w / static_cast<float>(width);
    // Window y grows downwards and screen y upwards, hence the subtraction from h.
    const float sy = h - (windowY - static_cast<float>(y)) * h / static_cast<float>(height);
    return {std::clamp(sx, 0.5f, std::max(0.5f, w - 0.5f)), std::clamp(sy, 0.5f, std::max(0.5f, h - 0.5f))};
}

WindowSize fitWindowToDisplay(int displayWidth, int displayHeight, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {1, 1};
    const int roomW = std::max(1, displayWidth * 9 / 10), roomH = std::max(1, displayHeight * 9 / 10);
    const Letterbox box = Letterbox::fit(std::min(roomW, screenWidth), std::min(roomH, screenHeight), screenWidth, screenHeight);
    // An extreme aspect can round a side down to 0: a 4000 × 1 screen in 1000 pixels of width.
    return {std::max(1, box.width), std::max(1, box.height)};
}

}  // namespace engine
