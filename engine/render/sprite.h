#pragma once
// A sprite: a region of a texture drawn as a quad, placed by its pivot and sized by pixels per unit.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
public:
    // A sprite over `rect` (pixels) of the texture; `pivot` is normalised over the rect (0.5, 0.5
    // is the centre). A null texture makes a sprite without image data of the rect's size.
    static std::shared_ptr<Sprite> create(TexturePtr texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const TexturePtr& texture() const { return texture_; }
    // The sprite's region of its texture, in pixels.
    Rect rect() const { return rect_; }
    // The pivot in pixels from the rect's lower-left corner.
    Vec2 pivot() const { return pivotPixels_; }
    Vec2 normalizedPivot() const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The quad in local world units, relative to the pivot.
    Bounds bounds() const;
    // Where the sprite's pixels lie in the texture when it was packed tightly; the rect otherwise.
    Rect textureRect() const { return textureRect_; }
    Vec2 textureRectOffset() const { return textureRectOffset_; }
    void setTextureRect(Rect rect, Vec2 offset);

private:
    Sprite() = default;
    std::string name_;
    TexturePtr texture_;
    Rect rect_;
    Vec2 pivotPixels_;
    float pixelsPerUnit_ = 100;
    Rect textureRect_;
    Vec2 textureRectOffset_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
