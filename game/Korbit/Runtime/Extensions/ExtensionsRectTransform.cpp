/*
 * Sizes, moves and measures UI rectangles. The single-axis setters read the current anchored
 * position and write it back with one coordinate replaced, and the pixel ratios compare the local
 * width with the width in world space.
 */
#include "Korbit/Runtime/Extensions/ExtensionsRectTransform.h"

namespace framework::ExtensionsRectTransform {

void SetWidth(RectTransform& rect, float width) { rect.setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width); }
void SetHeight(RectTransform& rect, float height) { rect.setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height); }
void SetAnchoredPositionX(RectTransform& rect, float x) {
    engine::Vec2 p = rect.anchoredPosition();
    rect.setAnchoredPosition({x, p.y});
}
void SetAnchoredPositionY(RectTransform& rect, float y) {
    engine::Vec2 p = rect.anchoredPosition();
    rect.setAnchoredPosition({p.x, y});
}
void TranslateX(RectTransform& rect, float x) { TranslateXY(rect, x, 0); }
void TranslateY(RectTransform& rect, float y) { TranslateXY(rect, 0, y); }
void TranslateXY(RectTransform& rect, float x, float y) { rect.setAnchoredPosition(rect.anchoredPosition() + engine::Vec2{x, y}); }

// With the anchors on the parent's corners, zero offsets make the edges coincide, and the
// rectangle then follows the parent's size. The 3D position is reset first because the offsets do
// not cover z.
void StretchByParent(RectTransform& rect) {
    rect.setAnchoredPosition3D({0, 0, 0});
    rect.setAnchors({0, 0}, {1, 1});
    rect.setOffsetMin({0, 0});
    rect.setOffsetMax({0, 0});
}

namespace {
// Measures along world x only, so a rotated rectangle gives a different figure.
float worldWidth(const RectTransform& rect) {
    auto corners = rect.getWorldCorners();
    return corners[2].x - corners[0].x;
}
}  // namespace

float GetPixelPerUnit(const RectTransform& rect) {
    float units = worldWidth(rect);
    // A collapsed rectangle gives 0 instead of a division by zero. A width of 200 spanning 2 units
    // gives 100, and GetUnitPerPixel gives 0.01.
    return units == 0 ? 0 : rect.rect().width / units;
}
float GetUnitPerPixel(const RectTransform& rect) {
    float pixels = rect.rect().width;
    return pixels == 0 ? 0 : worldWidth(rect) / pixels;
}

// No camera projection takes part, so this suits a canvas whose world units are screen pixels.
engine::Vec2 ToScreen(const RectTransform& rect) { return rect.position(); }

}  // namespace framework::ExtensionsRectTransform
