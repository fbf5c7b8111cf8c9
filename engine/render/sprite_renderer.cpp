/*
 * Places a sprite's quad through the object's transform, for culling boxes and for drawing. Both
 * start from the local box, which already has size, pivot and flips applied; drawing then mirrors
 * the texture coordinates to match.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/placeholder.h"

namespace engine {

void SpriteRenderer::setSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
    // Other modes keep the size that was set, and clearing the sprite leaves it alone too.
    if (sprite_ && drawMode_ == SpriteDrawMode::Simple) size_ = sprite_->bounds().size();
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite_) return Bounds({}, {});
    Bounds b = sprite_->bounds();
    if (drawMode_ != SpriteDrawMode::Simple) {
        Vec2 p = sprite_->normalizedPivot();
        // The box is placed so that the pivot stays at the origin: size (2, 1) with pivot (0, 0)
        // has its centre at (1, 0.5).
        b = Bounds(Vec3{(0.5f - p.x) * size_.x, (0.5f - p.y) * size_.y, 0}, Vec3(size_));
    }
    // A flip mirrors the quad about the pivot.
    if (flipX_) b.center.x = -b.center.x;
    if (flipY_) b.center.y = -b.center.y;
    return b;
}

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    if (!sprite_) return Bounds(t->position(), {});
    Bounds local = localBounds();
    Affine m = t->localToWorld();
    Vec3 mn = local.min(), mx = local.max();
    Bounds out(m.point(mn), {});
    // All four corners are needed because a rotation can make any of them the extreme: a unit
    // square turned 45 degrees gets a box about 1.41 wide.
    for (Vec3 c : {Vec3{mx.x, mn.y, 0}, Vec3{mn.x, mx.y, 0}, Vec3{mx.x, mx.y, 0}}) out.encapsulate(m.point(c));
    return out;
}

void SpriteRenderer::draw(const DrawContext& context, DrawList& list) const {
    if (!sprite_) return;
    const Affine m = transform()->localToWorld();
    // Checked before an item is added, since an added item stays in the list.
    if (!finite(m)) return;
    const Bounds b = localBounds();
    const Vec3 mn = b.min(), mx = b.max();
    // Counter-clockwise from the lower left in local space. A flip moves the box but not this
    // order, so the uv rect has to be mirrored as well.
    const Vec3 corners[4] = {m.point({mn.x, mn.y, 0}), m.point({mx.x, mn.y, 0}), m.point({mx.x, mx.y, 0}), m.point({mn.x, mx.y, 0})};
    DrawItem& item = addItem(context, list);
    Rect uv = placeholder::bind(*sprite_, item);
    // A flip mirrors which texels land on which corner.
    if (flipX_) uv = {uv.xMax(), uv.y, -uv.width, uv.height};
    // A negative height runs the rect backwards: y 0, height 1 becomes y 1, height -1.
    if (flipY_) uv = {uv.x, uv.yMax(), uv.width, -uv.height};
    item.addQuad(corners, uv, Color32::from(color_));
}

}  // namespace engine
