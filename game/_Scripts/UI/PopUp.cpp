/*
 * Animates a popup by the order of its children: child 0 is the backdrop that fades and child 1
 * the panel that scales. Enabling the object plays the entrance, and MoveOut fades the backdrop
 * and then deactivates the object. A missing child only skips its part of the animation.
 */
#include "_Scripts/UI/PopUp.h"

#include "_Scripts/UI/UICopies.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace {

constexpr float kPreviewSide = 250;

engine::Image* backdrop(engine::Transform* t) {
    if (t->childCount() < 1) return nullptr;
    return t->getChild(0)->getComponent<engine::Image>();
}

engine::Transform* panel(engine::Transform* t) { return t->childCount() < 2 ? nullptr : t->getChild(1); }

}  // namespace

void PopUp::onEnable() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) startPos = rect->anchoredPosition().y;
    killTweens();
    if (engine::Image* image = backdrop(transform())) _backdropTween = engine::tweens::fade(image, 0.5f, 0.25f);
    if (engine::Transform* p = panel(transform()))
        _panelTween = engine::tweens::scale(p, 1.0f, 0.5f).setDelay(0.25f).setEase(engine::Ease::OutBack);
}

void PopUp::onDisable() { killTweens(); }

void PopUp::MoveOut() {
    killTweens();
    if (engine::Transform* p = panel(transform()))
        _panelTween = engine::tweens::scale(p, 0.0f, 0.35f).setDelay(0.15f).setEase(engine::Ease::InBack);
    engine::Image* image = backdrop(transform());
    if (!image) {
        // With no backdrop there is no fade to wait for, so the popup closes at once.
        Disable();
        return;
    }
    _backdropTween = engine::tweens::fade(image, 0.0f, 0.25f).onComplete([this] { Disable(); });
}

void PopUp::SetPreview(engine::SpritePtr preview) {
    if (!sprite) throw engine::NullReferenceError("PopUp on " + name() + " has no preview image");
    sprite->setSprite(std::move(preview));
    // The native size is restored before fitting; otherwise the new picture would be fitted from
    // the size left by the previous one.
    sprite->setNativeSize();
    ResizeSpriteToFit(sprite.get());
}

void PopUp::Disable() { gameObject()->setActive(false); }

void PopUp::ResizeSpriteToFit(engine::Image* image) {
    if (engine::RectTransform* rect = image->rectTransform()) ui_copies::fitInto(*rect, kPreviewSide);
}

void PopUp::killTweens() {
    _backdropTween.kill();
    _panelTween.kill();
}
