/*
 * Builds each tween from two closures, one reading a property of a UI element and one writing it,
 * and hands them to to<T> with the end value and duration. The closures hold the element as a bare
 * pointer and don't check it, so they must not run once it is gone; setTarget ties the tween to
 * it.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine::tweens {

Tween fade(CanvasGroup* g, float endAlpha, float duration) {
    return to<float>([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, endAlpha, duration).setTarget(g);
}

// Writes all four channels, so alongside a fade on the same graphic both set alpha and the later
// write wins.
Tween color(Graphic* g, Color end, float duration) {
    return to<Color>([g] { return g->color(); }, [g](Color c) { g->setColor(c); }, end, duration).setTarget(g);
}

Tween fade(Graphic* g, float endAlpha, float duration) {
    return to<float>([g] { return g->color().a; },
                     [g](float a) {
                         // Reads the colour afresh at each write and replaces only alpha, so red,
                         // green and blue changes made while the fade runs are kept.
                         Color c = g->color();
                         c.a = a;
                         g->setColor(c);
                     },
                     endAlpha, duration)
        .setTarget(g);
}

Tween anchorPos(RectTransform* r, Vec2 end, float duration, bool snapping) {
    return to<Vec2>([r] { return r->anchoredPosition(); }, [r](Vec2 p) { r->setAnchoredPosition(p); }, end, duration)
        .setTarget(r)
        .setSnapping(snapping);
}

Tween anchorPos3D(RectTransform* r, Vec3 end, float duration, bool snapping) {
    return to<Vec3>([r] { return r->anchoredPosition3D(); }, [r](Vec3 p) { r->setAnchoredPosition3D(p); }, end, duration)
        .setTarget(r)
        .setSnapping(snapping);
}

Tween sizeDelta(RectTransform* r, Vec2 end, float duration, bool snapping) {
    return to<Vec2>([r] { return r->sizeDelta(); }, [r](Vec2 s) { r->setSizeDelta(s); }, end, duration)
        .setTarget(r)
        .setSnapping(snapping);
}

Tween fillAmount(Image* image, float end, float duration) {
    return to<float>([image] { return image->fillAmount(); }, [image](float f) { image->setFillAmount(f); }, end, duration)
        .setTarget(image);
}

Tween value(Slider* s, float end, float duration, bool snapping) {
    return to<float>([s] { return s->value(); }, [s](float v) { s->setValue(v); }, end, duration)
        .setTarget(s)
        .setSnapping(snapping);
}

}  // namespace engine::tweens
