#pragma once
// Tween shortcuts on UI elements; each tween has the element as its target, so it dies with it.

#include "engine/core/math.h"
#include "engine/tween/tweens.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
}  // namespace engine

namespace engine::tweens {

Tween fade(CanvasGroup* group, float endAlpha, float duration);
Tween color(Graphic* graphic, Color end, float duration);
Tween fade(Graphic* graphic, float endAlpha, float duration);
Tween anchorPos(RectTransform* rect, Vec2 end, float duration, bool snapping = false);
Tween anchorPos3D(RectTransform* rect, Vec3 end, float duration, bool snapping = false);
Tween sizeDelta(RectTransform* rect, Vec2 end, float duration, bool snapping = false);
Tween fillAmount(Image* image, float end, float duration);
Tween value(Slider* slider, float end, float duration, bool snapping = false);

}  // namespace engine::tweens
