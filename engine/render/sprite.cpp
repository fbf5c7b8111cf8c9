/*
 * Builds sprites and converts their pixel rect and pivot into local world units.
 */
#include "engine/render/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    std::shared_ptr<Sprite> s(new Sprite());
    // The name is read before the pointer is moved away.
    if (texture) s->name_ = texture->name();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivotPixels_ = {pivot.x * rect.width, pivot.y * rect.height};
    // A zero or negative density would make every size infinite; fall back to the default.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->textureRect_ = rect;
    return s;
}

// An empty side gives 0.5 instead of dividing by zero.
Vec2 Sprite::normalizedPivot() const {
    return {rect_.width > 0 ? pivotPixels_.x / rect_.width : 0.5f, rect_.height > 0 ? pivotPixels_.y / rect_.height : 0.5f};
}

Bounds Sprite::bounds() const {
    Vec2 size = rect_.size() / pixelsPerUnit_;
    // The centre is relative to the pivot: 64 pixels at density 100 with pivot 0 puts it at 0.32.
    Vec2 centre = (rect_.size() * 0.5f - pivotPixels_) / pixelsPerUnit_;
    return Bounds(Vec3(centre), Vec3(size));
}

void Sprite::setTextureRect(Rect rect, Vec2 offset) {
    textureRect_ = rect;
    textureRectOffset_ = offset;
}

}  // namespace engine
