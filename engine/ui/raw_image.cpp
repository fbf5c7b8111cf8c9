/*
 * Sizes and draws a texture, or a uv part of it, as one quad over the element's rectangle.
 */
#include "engine/ui/raw_image.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

Vec2 RawImage::preferredSize() const {
    if (!texture_) return {};
    return {std::round(texture_->width() * uvRect_.width), std::round(texture_->height() * uvRect_.height)};
}

void RawImage::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    // Bringing the anchors together makes the size delta the whole size; a 200-wide texture with
    // uv width 0.5 becomes 100 wide.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(preferredSize());
}

void RawImage::draw(const GraphicDraw& d) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    if (!(r.width > 0 && r.height > 0)) return;
    DrawItem& item = d.add();
    item.texture = texture_;
    d.quad(item, r, uvRect_, Color32::from(drawnColor()));
}

}  // namespace engine
