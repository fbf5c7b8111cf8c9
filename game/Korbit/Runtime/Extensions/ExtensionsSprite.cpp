/*
 * Derives sizes, scale factors, UV edges and pivot shifts from a sprite's bounds and texture
 * rectangle. Size, scale and pivot results go through GetWidth and GetHeight, while the edge and
 * corner forms of GetUVs build on the form that returns a corner and a size. No state is kept
 * between calls.
 */
#include "Korbit/Runtime/Extensions/ExtensionsSprite.h"

#include <algorithm>
#include <utility>

namespace framework::ExtensionsSprite {

float GetWidth(const Sprite& sprite) { return 2.0f * sprite.bounds().extents.x; }
float GetHeight(const Sprite& sprite) { return 2.0f * sprite.bounds().extents.y; }

engine::Vec3 GetScale(const Sprite& sprite, engine::Vec2 desiredSize, bool preserveAspect) {
    return GetScale(sprite, desiredSize.x, desiredSize.y, preserveAspect);
}
engine::Vec3 GetScale(const Sprite& sprite, float desiredWidth, float desiredHeight, bool preserveAspect) {
    float sx = desiredWidth / GetWidth(sprite);
    float sy = desiredHeight / GetHeight(sprite);
    // The larger factor covers the wanted area and may overshoot one side: a 2 by 1 sprite fitted
    // to 4 by 4 has factors 2 and 4, so it becomes 8 by 4.
    if (preserveAspect) sx = sy = std::max(sx, sy);
    return {sx, sy, 1};
}

void GetUVs(const Sprite* sprite, engine::Vec2& uv0, engine::Vec2& uvSize) {
    if (!sprite || !sprite->texture()) return;
    engine::Vec2 tex = sprite->texture()->size();
    engine::Rect r = sprite->textureRect();
    engine::Vec2 offset = sprite->textureRectOffset();
    uv0 = {(r.x + offset.x) / tex.x, (r.y + offset.y) / tex.y};
    uvSize = {r.width / tex.x, r.height / tex.y};
}

void GetUVs(const Sprite* sprite, float& left, float& top, float& right, float& bottom, bool flipX, bool flipY) {
    // Tested here as well because the overload called below would leave its outputs unset.
    if (!sprite || !sprite->texture()) {
        left = top = right = bottom = 0;
        return;
    }
    engine::Vec2 uv0, uvSize;
    GetUVs(sprite, uv0, uvSize);
    left = uv0.x;
    right = left + uvSize.x;
    bottom = uv0.y;
    top = bottom + uvSize.y;
    if (flipX) Swap(left, right);
    if (flipY) Swap(top, bottom);
}

void GetUVs(const Sprite* sprite, engine::Vec2& uv0, engine::Vec2& uv1, engine::Vec2& uv2, engine::Vec2& uv3) {
    float left, top, right, bottom;
    GetUVs(sprite, left, top, right, bottom, false, false);
    uv0 = {left, bottom};
    uv1 = {left, top};
    uv2 = {right, bottom};
    uv3 = {right, top};
}

void Swap(float& a, float& b) { std::swap(a, b); }

engine::Vec2 NormalizedPivot(const Sprite& sprite) {
    engine::Bounds b = sprite.bounds();
    // A width of 2 with the centre at x 0.5 gives 0.5 - 0.25 = 0.25.
    return {0.5f - b.center.x / GetWidth(sprite), 0.5f - b.center.y / GetHeight(sprite)};
}

void FixPosByPivot(const Sprite& sprite, float& left, float& top, float& right, float& bottom, bool flipX, bool flipY) {
    engine::Vec2 p = NormalizedPivot(sprite);
    // With pivot x 0.25, a quad from -1 to 1 moves by 2 * 0.25 to -0.5 and 1.5; flipX reverses the
    // shift.
    float dx = (right - left) * (flipX ? p.x - 0.5f : 0.5f - p.x);
    float dy = (top - bottom) * (flipY ? p.y - 0.5f : 0.5f - p.y);
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

float GetFixedHeight(const Sprite& sprite, float width) { return width / GetWidth(sprite) * GetHeight(sprite); }
float GetFixedWidth(const Sprite& sprite, float height) { return height / GetHeight(sprite) * GetWidth(sprite); }

}  // namespace framework::ExtensionsSprite
