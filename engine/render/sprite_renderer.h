#pragma once
// Draws a sprite in the world: tinted, flipped, sorted, at the sprite's size or a drawn size.

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public Renderer {
public:
    const SpritePtr& sprite() const { return sprite_; }
    // In simple mode the drawn size follows the new sprite.
    void setSprite(SpritePtr sprite);
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void setDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // The drawn size in local units; it shapes the quad in sliced and tiled mode.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }

    // The quad in the object's local space, flips applied.
    Bounds localBounds() const;
    Bounds bounds() const override;
    // The sprite as one quad; a sprite without pixels draws as its placeholder art.
    void draw(const DrawContext& context, DrawList& list) const override;

private:
    SpritePtr sprite_;
    Color color_;
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_;
};

}  // namespace engine
