#pragma once
// Generated placeholder art for pictures we do not have: a rounded box coloured by a stable hash of
// the name, with a darker border and the name written on it when it fits. Cached per name and size.

#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine::placeholder {

// The art for a name at roughly this size in pixels (kept to at most 256 on its longer side).
TexturePtr texture(std::string_view name, int width, int height);
// The fill colour a name gets.
Color32 colorOf(std::string_view name);
// Points the item at the sprite's pixels (its rect clamped to its texture), or at its placeholder
// art when it has none; answers the uv rectangle to draw.
Rect bind(const Sprite& sprite, DrawItem& item);

}  // namespace engine::placeholder
