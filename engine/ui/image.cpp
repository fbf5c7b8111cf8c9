#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

float Image::pixelsPerUnit() const {
    float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100;
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 100;
    return reference > 0 ? spritePpu / reference : 1;
}

Vec2 Image::preferredSize() const {
    if (!sprite_) return {};
    float ppu = pixelsPerUnit();
    return ppu > 0 ? sprite_->rect().size() / ppu : sprite_->rect().size();
}

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    Vec2 size = preferredSize();
    // Pin the anchors together so the size delta is the size.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(size);
}

Rect Image::drawnRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (!preserveAspect_ || !sprite_ || r.width <= 0 || r.height <= 0) return r;
    Vec2 s = sprite_->rect().size();
    if (s.x <= 0 || s.y <= 0) return r;
    float spriteAspect = s.x / s.y, rectAspect = r.width / r.height;
    Vec2 pivot = rt->pivot();
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
}

}  // namespace engine
