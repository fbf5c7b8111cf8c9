#pragma once
// UI rectangle conveniences: sizes and anchored positions by axis, stretching over the parent,
// pixels per world unit and, in the Korbit build, the pivot's screen point.

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace framework::ExtensionsRectTransform {
using engine::RectTransform;

// The size along one axis with the current anchors.
void SetWidth(RectTransform& rect, float width);
void SetHeight(RectTransform& rect, float height);
void SetAnchoredPositionX(RectTransform& rect, float x);
void SetAnchoredPositionY(RectTransform& rect, float y);
// Added to the anchored position.
void TranslateX(RectTransform& rect, float x);
void TranslateY(RectTransform& rect, float y);
void TranslateXY(RectTransform& rect, float x, float y);
// Anchors 0 to 1, zero offsets and anchored position: fills the parent.
void StretchByParent(RectTransform& rect);
// The rect's width over the world x distance of its corners, and the reciprocal; 0 where either
// would divide by zero.
float GetPixelPerUnit(const RectTransform& rect);
float GetUnitPerPixel(const RectTransform& rect);
// The world position of the pivot as a 2D point (its screen point on an overlay canvas).
engine::Vec2 ToScreen(const RectTransform& rect);
}  // namespace framework::ExtensionsRectTransform

namespace Korbit {
namespace ExtensionsRectTransform = framework::ExtensionsRectTransform;
}  // namespace Korbit
