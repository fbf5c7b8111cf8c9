/*
 * Builds one tween sequence from a group's items and plays it in both directions: forward to show
 * the panel, backward to hide it. Each item puts its target in the hidden state and returns a
 * tween back to the resting state, which the group inserts at a time scaled by the show duration.
 * The sequence is built on first use and kept, so Show and Hide steer the same playback, and its
 * direction when it ends decides which of the two completions runs.
 */
#include "_GAME/Scripts/Logic/UI/UIGroup.h"

#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Game {
namespace {

// Compares the squared length, so offsets shorter than about 0.00001 count as none.
bool isZero(engine::Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }
bool isZero(engine::Vec2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

}  // namespace

engine::Tween UIGroupItem::GetTween(UIGroup&, float) { return {}; }

engine::Tween UIGroupItemCanvasGroup::GetTween(UIGroup&, float duration) {
    if (!_canvasGroup) throw engine::NullReferenceError("UIGroupItemCanvasGroup on " + name() + " has no canvas group");
    // Applied at once, so the group is already transparent while the sequence is still paused.
    _canvasGroup->setAlpha(0);
    return engine::tweens::fade(_canvasGroup.get(), 1.0f, duration).startAt(0.0f).setEase(_ease);
}

engine::Tween UIGroupItemRectTransform::GetTween(UIGroup&, float duration) {
    if (!_target) _target = dynamic_cast<engine::RectTransform*>(transformCached());
    if (!_target) throw engine::NullReferenceError("UIGroupItemRectTransform on " + name() + " has no rectangle");
    engine::RectTransform* rect = _target.get();
    // Each part is put at rest plus its offset now and comes back to rest.
    engine::Sequence parts = engine::tweens::sequence();
    if (!isZero(_position)) {
        // The rest pose is whatever the rectangle has when the sequence is built, so it must be
        // read before the offset is applied.
        const engine::Vec3 rest = rect->anchoredPosition3D();
        rect->setAnchoredPosition3D(rest + _position);
        parts.join(engine::tweens::anchorPos3D(rect, rest, duration).startAt(rest + _position).setEase(_ease));
    }
    if (!isZero(_scale)) {
        const engine::Vec3 rest = rect->localScale();
        rect->setLocalScale(rest + _scale);
        parts.join(engine::tweens::scale(rect, rest.x, duration).startAt(rest + _scale).setEase(_ease));
    }
    if (!isZero(_rotate)) {
        const engine::Vec3 rest = rect->localEulerAngles();
        rect->setLocalEulerAngles(rest + _rotate);
        parts.join(engine::tweens::localRotate(rect, rest, duration, engine::RotateMode::FastBeyond360)
                       .startAt(rest + _rotate)
                       .setEase(_ease));
    }
    if (!isZero(_size)) {
        const engine::Vec2 rest = rect->sizeDelta();
        rect->setSizeDelta(rest + _size);
        parts.join(engine::tweens::sizeDelta(rect, rest, duration).startAt(rest + _size).setEase(_ease));
    }
    return parts;
}

void UIGroup::GetItems() {
    // A sequence that is already built keeps its tweens; the new list counts from the next build.
    _items.clear();
    for (UIGroupItem* item : getComponentsInChildren<UIGroupItem>(true)) _items.emplace_back(item);
}

engine::CanvasGroup* UIGroup::canvasGroup() {
    if (!_canvasGroup) _canvasGroup = getComponent<engine::CanvasGroup>();
    if (!_canvasGroup) throw engine::NullReferenceError("UIGroup on " + name() + " has no canvas group");
    return _canvasGroup.get();
}

engine::Sequence& UIGroup::sequence() {
    if (!_sequence.isActive()) BuildSequence();
    return _sequence;
}

void UIGroup::BuildSequence() {
    _sequence = engine::tweens::sequence();
    bool any = false;
    for (auto& item : _items) {
        if (!item) continue;
        any = true;
        // With a show duration of 0.3, an item with _insertTime 0.5 and _duration 0.5 starts at
        // 0.15 s and runs for 0.15 s.
        engine::Tween tween = item->GetTween(*this, item->_duration * _showDuration);
        if (tween.isActive()) _sequence.insert(item->_insertTime * _showDuration, tween);
    }
    // With no live items, a short interval gives the sequence some length to play through.
    if (!any) _sequence.appendInterval(0.01f);
    engine::Handle<UIGroup> self(this);
    // Without auto-kill off, the finished show would be gone and could not be played backward. The
    // callback holds a handle, so it does nothing once the group is destroyed.
    _sequence.setAutoKill(false).setTarget(this).onStepComplete([self] {
        if (self) self->OnSequenceEnd();
    });
    _sequence.pause();
}

void UIGroup::OnSequenceEnd() {
    if (_sequence.isBackwards()) {
        gameObjectCached()->setActive(false);
        if (_onHideComplete) _onHideComplete();
    } else {
        canvasGroup()->setInteractable(true);
        if (_onShowComplete) _onShowComplete();
    }
}

void UIGroup::Show(std::function<void()> onComplete) {
    gameObjectCached()->setActive(true);
    _onShowComplete = std::move(onComplete);
    engine::Sequence& s = sequence();
    // Undoes the speed a previous Hide left on the shared sequence.
    s.setTimeScale(1);
    s.playForward();
}

void UIGroup::Hide(std::function<void()> onComplete, bool immediately) {
    if (!gameObjectCached()->activeInHierarchy()) return;
    canvasGroup()->setInteractable(false);
    _onHideComplete = std::move(onComplete);
    if (immediately) {
        // Back at the start, so the next show plays in full and completes; left at its end, the
        // next show would play nothing and the group would stay non-interactable.
        if (_sequence.isActive()) _sequence.goTo(0);
        gameObjectCached()->setActive(false);
        if (_onHideComplete) _onHideComplete();
        return;
    }
    engine::Sequence& s = sequence();
    // Show 0.3 and hide 0.2 give a scale of 1.5, so 0.3 s of animation rewinds in 0.2 s.
    s.setTimeScale(_showDuration / _hideDuration);
    s.playBackwards();
}

}  // namespace Game
