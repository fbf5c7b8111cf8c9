/*
 * Plays the overlay as one sequence per finished stage: show the root, wait, grow the tick, wait,
 * then post EventLevelStageNext on completion. The fade-out is a separate tween, started by the
 * next stage's slide or the level's completion, and it ends in Hide. Both drive the same canvas
 * group and root, so a new showing, a level load and destruction kill both before doing anything
 * else.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UILevelStageComplete.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Game::RoomSort {

void UILevelStageComplete::awake() {
    Korbit::StaticBus<EventLevelStageComplete>::Subscribe(this, &UILevelStageComplete::StaticBus_LevelStageComplete);
    Korbit::StaticBus<EventLevelStageTransition>::Subscribe(this, &UILevelStageComplete::StaticBus_LevelStageTransition);
    Korbit::StaticBus<EventLevelComplete>::Subscribe(this, &UILevelStageComplete::StaticBus_LevelComplete);
    Korbit::StaticBus<EventLevelLoadStart>::Subscribe(this, &UILevelStageComplete::StaticBus_LevelLoadStart);
}

void UILevelStageComplete::onDestroy() {
    // Callbacks in both capture this, so they have to stop before the component goes.
    _sequence.kill();
    _tween.kill();
    Korbit::StaticBus<EventLevelStageComplete>::Unsubscribe(this, &UILevelStageComplete::StaticBus_LevelStageComplete);
    Korbit::StaticBus<EventLevelStageTransition>::Unsubscribe(this, &UILevelStageComplete::StaticBus_LevelStageTransition);
    Korbit::StaticBus<EventLevelComplete>::Unsubscribe(this, &UILevelStageComplete::StaticBus_LevelComplete);
    Korbit::StaticBus<EventLevelLoadStart>::Unsubscribe(this, &UILevelStageComplete::StaticBus_LevelLoadStart);
}

void UILevelStageComplete::StaticBus_LevelStageComplete(EventLevelStageComplete&) {
    // A fade left running would pull the alpha down and hide the root under the new showing.
    _tween.kill();
    _sequence.kill();
    engine::Transform* tick = _goTick ? _goTick->transform() : nullptr;
    _sequence = engine::tweens::sequence();
    _sequence.appendCallback([this, tick] {
        if (tick) tick->setLocalScale({0, 0, 0});
        if (auto* group = _canvasGroup.get()) group->setAlpha(1);
        if (auto* root = _root.get()) root->setActive(true);
    });
    _sequence.appendInterval(_delayStart);
    // Without a tick, a plain wait of the same length keeps the total at 0.5 + 0.75 + 0.5 = 1.75
    // seconds with the defaults.
    if (tick) _sequence.append(engine::tweens::scale(tick, _scaleUp, _scaleDuration).setEase(_ease));
    else _sequence.appendInterval(_scaleDuration);
    _sequence.appendInterval(_delayEnd);
    // Measured from the start of the sequence, first wait included: the defaults give (0.5 + 0.75)
    // * 0.3 = 0.375 s, just before the tick starts growing at 0.5 s.
    _sequence.insertCallback((_delayStart + _scaleDuration) * _confettiAt, [this] {
        Korbit::StaticBus<EventAudioLevelStageComplete>::Post();
        if (auto* confetti = _confetti.get()) confetti->play();
    });
    _sequence.onComplete([] { Korbit::StaticBus<EventLevelStageNext>::Post(); });
    _sequence.setTarget(gameObject());
}

void UILevelStageComplete::FadeOut(float duration) {
    _tween.kill();
    engine::CanvasGroup* group = _canvasGroup.get();
    if (!group) {
        Hide();
        return;
    }
    _tween = engine::tweens::fade(group, 0, duration).setEase(engine::Ease::Linear).onComplete([this] { Hide(); }).setTarget(gameObject());
}

void UILevelStageComplete::Hide() {
    if (auto* tick = _goTick.get()) tick->transform()->setLocalScale({0, 0, 0});
    if (auto* root = _root.get()) root->setActive(false);
}

void UILevelStageComplete::StaticBus_LevelLoadStart(EventLevelLoadStart&) {
    _sequence.kill();
    _tween.kill();
    // A killed fade can stop at any alpha, so the value is set outright.
    if (auto* group = _canvasGroup.get()) group->setAlpha(0);
    Hide();
}

}  // namespace Game::RoomSort
