/*
 * Shows and hides a panel by tweening its canvas group's alpha. Both directions share one tween
 * handle, so a new fade replaces the running one, and input is switched before the events and the
 * fade.
 */
#include "Korbit/Runtime/Utilities/UI/UIGroup.h"

#include "engine/ui/ui_tweens.h"

namespace Korbit {

engine::CanvasGroup* UIGroup::canvasGroup() {
    if (!_canvasGroup) _canvasGroup = getComponent<engine::CanvasGroup>();
    if (!_canvasGroup) throw engine::NullReferenceError("UIGroup on " + name() + " has no canvas group");
    return _canvasGroup.get();
}

void UIGroup::Show() {
    gameObjectCached()->setActive(true);
    engine::CanvasGroup* group = canvasGroup();
    group->setBlocksRaycasts(true);
    group->setInteractable(true);
    // Just the missing part of the fade takes time: from alpha 0.4, 0.3 seconds become 0.18.
    const float duration = _fadeInDuration * (1 - group->alpha());
    OnShow.raise();
    _eventShow.raise();
    _tween.kill();
    _tween = engine::tweens::fade(group, 1, duration).setEase(_fadeInEase).onComplete([this] { OnShowComplete.raise(); });
}

void UIGroup::Hide(bool immediately) {
    if (!gameObjectCached()->activeInHierarchy()) return;
    engine::CanvasGroup* group = canvasGroup();
    group->setBlocksRaycasts(false);
    group->setInteractable(false);
    OnHide.raise();
    _eventHide.raise();
    _tween.kill();
    // Completion is raised before deactivation, so listeners run while the panel is still active.
    auto finish = [this] {
        OnHideComplete.raise();
        gameObjectCached()->setActive(false);
    };
    if (immediately) {
        finish();
        return;
    }
    _tween = engine::tweens::fade(group, 0, _fadeOutDuration).setEase(_fadeOutEase).onComplete(finish);
}

}  // namespace Korbit
