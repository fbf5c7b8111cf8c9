/*
 * Switches a panel on and off by fading its canvas group. Both directions share one tween, and a
 * call that goes through kills the fade before it, so the latest one decides how the panel ends
 * up.
 */
#include "_Scripts/UI/UIGroup.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

engine::CanvasGroup* UIGroup::canvasGroup() {
    if (!_canvasGroup) _canvasGroup = getComponent<engine::CanvasGroup>();
    if (!_canvasGroup) throw engine::NullReferenceError("UIGroup on " + name() + " has no canvas group");
    return _canvasGroup.get();
}

void UIGroup::Show() {
    gameObjectCached()->setActive(true);
    engine::CanvasGroup* group = canvasGroup();
    group->setInteractable(true);
    _eventShow.raise();
    // A fade-out still running has to end here; left alive, it would deactivate the panel just
    // shown when it completes.
    _tween.kill();
    _tween = engine::tweens::fade(group, 1, _fadeInDuration * (1 - group->alpha())).setEase(_fadeInEase);
}

void UIGroup::Hide(bool immediately) {
    if (!gameObjectCached()->activeInHierarchy()) return;
    engine::CanvasGroup* group = canvasGroup();
    group->setInteractable(false);
    _eventHide.raise();
    _tween.kill();
    if (immediately) {
        gameObjectCached()->setActive(false);
        return;
    }
    _tween = engine::tweens::fade(group, 0, _fadeOutDuration).setEase(_fadeOutEase).onComplete([this] {
        gameObjectCached()->setActive(false);
    });
}
