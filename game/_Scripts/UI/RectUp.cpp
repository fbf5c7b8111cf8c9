/*
 * Staggers the scaling of a panel's children, growing them on enable and shrinking them in
 * MoveOut. MoveOut also books a delayed Disable, and the resulting onDisable kills whatever tweens
 * are left. Each run starts with killTweens, so a grow and a shrink never work on the same child
 * together.
 */
#include "_Scripts/UI/RectUp.h"

#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"

void RectUp::onEnable() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) startPos = rect->anchoredPosition().y;
    killTweens();
    // Child i starts i * 0.25 s late: child 2 waits 0.5 s and is full size at 1.0 s.
    for (int i = 0; i < transform()->childCount(); ++i)
        _childTweens.push_back(engine::tweens::scale(transform()->getChild(i), 1.0f, 0.5f)
                                   .setDelay(static_cast<float>(i) * 0.25f)
                                   .setEase(engine::Ease::OutBack));
}

void RectUp::onDisable() { killTweens(); }

void RectUp::MoveOut() {
    killTweens();
    for (int i = 0; i < transform()->childCount(); ++i)
        _childTweens.push_back(engine::tweens::scale(transform()->getChild(i), 0.0f, 0.35f)
                                   .setDelay(static_cast<float>(i) * 0.15f)
                                   .setEase(engine::Ease::InBack));
    _hideCall = engine::tweens::delayedCall(0.5f, [this] { Disable(); }).setTarget(this);
}

void RectUp::Disable() { gameObject()->setActive(false); }

void RectUp::killTweens() {
    for (engine::Tween& t : _childTweens) t.kill();
    _childTweens.clear();
    _hideCall.kill();
}
