/*
 * Runs showing and hiding as two sequences that share one handle, so starting either one cancels
 * the other. The shown flag flips at the call rather than at the end of the fade, which lets Hide
 * interrupt a running Show and the reverse. Input is off from the start of both fades and comes
 * back once a show completes.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UIPopupFade.h"

#include "engine/ui/ui_tweens.h"

namespace Game {

namespace {
// A popup that takes no input lets touches through to what lies below.
void SetInput(engine::CanvasGroup& group, bool on) {
    group.setInteractable(on);
    group.setBlocksRaycasts(on);
}
}  // namespace

engine::Tween UIPopupFade::Fade(float alpha) {
    // The _fadeIn time serves both directions.
    if (auto* group = _canvasGroup.get()) return engine::tweens::fade(group, alpha, _fadeIn).setEase(_fadeEase);
    // With no group, an empty call of the same length keeps the timing of the completion events.
    return engine::tweens::delayedCall(_fadeIn, [] {});
}

void UIPopupFade::Show() {
    if (_isShow) return;
    _isShow = true;
    _sequence.kill();
    _sequence = engine::tweens::sequence();
    _sequence.appendCallback([this] {
        if (auto* group = _canvasGroup.get()) {
            // A show that interrupts a hide restarts from 0, not from the alpha reached so far.
            group->setAlpha(0);
            SetInput(*group, false);
        }
        if (auto* root = _root.get()) root->setActive(true);
        OnStartShow.raise();
    });
    _sequence.append(Fade(1));
    _sequence.onComplete([this] {
        // Handlers run while the popup still ignores input.
        OnShowComplete.raise();
        if (auto* group = _canvasGroup.get()) SetInput(*group, true);
    });
    _sequence.setTarget(gameObject());
}

void UIPopupFade::Hide() {
    if (!_isShow) return;
    _isShow = false;
    _sequence.kill();
    _sequence = engine::tweens::sequence();
    _sequence.appendCallback([this] {
        if (auto* group = _canvasGroup.get()) SetInput(*group, false);
        OnStartHide.raise();
    });
    _sequence.append(Fade(0));
    _sequence.onComplete([this] {
        if (auto* root = _root.get()) root->setActive(false);
        OnHideComplete.raise();
    });
    _sequence.setTarget(gameObject());
}

}  // namespace Game
