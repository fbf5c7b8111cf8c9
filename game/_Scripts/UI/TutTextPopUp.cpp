/*
 * Shows a text hint at index 0 and shrinks it away when a block is touched. Both animations share
 * _tween, so the newer one replaces the older.
 */
#include "_Scripts/UI/TutTextPopUp.h"

#include <string>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"

void TutTextPopUp::onEnable() {
    Korbit::StaticBus<Game::RoomSort::EventTouchOnBlock>::Subscribe(this, &TutTextPopUp::StaticBus_TouchOnBlock);
    ++_subscriptions;
}

void TutTextPopUp::onDestroy() {
    _tween.kill();
    // Unsubscribes as often as onEnable subscribed, so the bus keeps no call to a destroyed
    // object.
    for (; _subscriptions > 0; --_subscriptions)
        Korbit::StaticBus<Game::RoomSort::EventTouchOnBlock>::Unsubscribe(this, &TutTextPopUp::StaticBus_TouchOnBlock);
}

void TutTextPopUp::start() {
    const int index = Game::DataRoomSort::index().value();
    engine::Log::info("TutTextPopUp index " + std::to_string(index));
    engine::Transform* panel = hintTextPopUp.get();
    if (index > 0 || !panel) {
        gameObject()->setActive(false);
        return;
    }
    panel->gameObject()->setActive(true);
    // Set at once, so the panel is active but invisible for the 1.25 s before it grows.
    panel->setLocalScale({0, 0, 0});
    _tween = engine::tweens::scale(panel, 1.0f, 0.75f).setEase(engine::Ease::OutBack).setDelay(1.25f).setTarget(panel);
}

void TutTextPopUp::TutPopOut() {
    engine::Transform* panel = hintTextPopUp.get();
    if (!panel) return;
    // A touch during the entrance or its delay cancels it; otherwise two tweens would fight over
    // the scale.
    _tween.kill();
    // The handle lets the callback notice that the panel was destroyed during the shrink.
    engine::Handle<engine::Transform> held(panel);
    _tween = engine::tweens::scale(panel, 0.0f, 0.5f)
                 .setEase(engine::Ease::InBack)
                 .onComplete([held] {
                     if (held) held->gameObject()->setActive(false);
                 })
                 .setTarget(panel);
}
