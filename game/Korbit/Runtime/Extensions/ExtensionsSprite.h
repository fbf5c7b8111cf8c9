#pragma once
// Sprite measures and texture coordinates: world sizes, scales to a wanted size, the UV corners
// with flips, and quads shifted so the pivot sits at the origin.

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace framework::ExtensionsSprite {
using engine::Sprite;

// World units: twice the bounds' extents.
float GetWidth(const Sprite& sprite);
float GetHeight(const Sprite& sprite);
// (desired / size) per axis and 1 in z; preserveAspect takes the larger factor for both.
engine::Vec3 GetScale(const Sprite& sprite, engine::Vec2 desiredSize, bool preserveAspect);
engine::Vec3 GetScale(const Sprite& sprite, float desiredWidth, float desiredHeight, bool preserveAspect);
// The texture region's lower-left corner and size in UV; a missing sprite or texture leaves both.
void GetUVs(const Sprite* sprite, engine::Vec2& uv0, engine::Vec2& uvSize);
// The region's edges in UV, swapped by the flips; a sprite without texture gives four zeros.
void GetUVs(const Sprite* sprite, float& left, float& top, float& right, float& bottom, bool flipX, bool flipY);
// The four corners: (left, bottom), (left, top), (right, bottom), (right, top).
void GetUVs(const Sprite* sprite, engine::Vec2& uv0, engine::Vec2& uv1, engine::Vec2& uv2, engine::Vec2& uv3);
void Swap(float& a, float& b);
// The pivot as a fraction of the size, from the bounds' centre.
engine::Vec2 NormalizedPivot(const Sprite& sprite);
// Shifts a quad so that the sprite's pivot sits at the origin.
void FixPosByPivot(const Sprite& sprite, float& left, float& top, float& right, float& bottom, bool flipX, bool flipY);
// The other side at the sprite's aspect.
float GetFixedHeight(const Sprite& sprite, float width);
float GetFixedWidth(const Sprite& sprite, float height);
}  // namespace framework::ExtensionsSprite

namespace Korbit {
namespace ExtensionsSprite = framework::ExtensionsSprite;
}  // namespace Korbit
