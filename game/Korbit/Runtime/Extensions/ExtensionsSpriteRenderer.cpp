/*
 * Changes a sprite renderer's alpha or drawn size, the size either at once or through a tween.
 */
#include "Korbit/Runtime/Extensions/ExtensionsSpriteRenderer.h"

namespace framework::ExtensionsSpriteRenderer {

void SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
    // The whole colour is read and written back so that red, green and blue survive.
    engine::Color c = renderer.color();
    c.a = alpha;
    renderer.setColor(c);
}

void DOSizeDelta(engine::SpriteRenderer& renderer, engine::Vec2 size) { renderer.setSize(size); }

engine::Tween DOSizeDelta(engine::SpriteRenderer& renderer, engine::Vec2 size, float duration, engine::Ease ease) {
    engine::SpriteRenderer* r = &renderer;
    // The tween runs on Vec3, so z is dropped on writing.
    return engine::tweens::to<engine::Vec3>([r] { return engine::Vec3(r->size()); },
                                            [r](engine::Vec3 v) { r->setSize({v.x, v.y}); }, engine::Vec3(size), duration)
        .setEase(ease)
        .setTarget(r);
}

}  // namespace framework::ExtensionsSpriteRenderer
