#pragma once
// Sprite renderer conveniences: the colour's alpha and, in the Korbit build, the drawn size set or
// tweened.

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace framework::ExtensionsSpriteRenderer {
void SetAlpha(engine::SpriteRenderer& renderer, float alpha);
// Sets the drawn size at once.
void DOSizeDelta(engine::SpriteRenderer& renderer, engine::Vec2 size);
// Moves the drawn size from its current value to `size`; the tween dies with the renderer.
engine::Tween DOSizeDelta(engine::SpriteRenderer& renderer, engine::Vec2 size, float duration, engine::Ease ease);
}  // namespace framework::ExtensionsSpriteRenderer

namespace Korbit {
namespace ExtensionsSpriteRenderer = framework::ExtensionsSpriteRenderer;
}  // namespace Korbit
