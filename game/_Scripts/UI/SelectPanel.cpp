/*
 * Slides the panel from its current anchored y to endValue, keeping x and replacing an unfinished
 * slide.
 */
#include "_Scripts/UI/SelectPanel.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

void SelectPanel::onEnable() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    _tween.kill();
    _tween = engine::tweens::anchorPos(rect, {rect->anchoredPosition().x, endValue}, 0.5f);
}
