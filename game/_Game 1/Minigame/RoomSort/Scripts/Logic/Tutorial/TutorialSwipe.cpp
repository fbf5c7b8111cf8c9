/*
 * Moves a screen-space hand along a path given in world points. Bus events start and stop it, and
 * one tween handle holds the running motion, so each start, stop and destruction kills the old
 * tween first.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Tutorial/TutorialSwipe.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Camera/GameStatic.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"

namespace Game {

void TutorialSwipe::awake() {
    Korbit::StaticBus<EventTutorialSwipeStart>::Subscribe(this, &TutorialSwipe::StaticBus_SwipeStart);
    Korbit::StaticBus<EventTutorialSwipeEnd>::Subscribe(this, &TutorialSwipe::StaticBus_SwipeEnd);
    Korbit::StaticBus<EventHomeReturn>::Subscribe(this, &TutorialSwipe::StaticBus_HomeReturn);
}

void TutorialSwipe::onDestroy() {
    _tween.kill();
    Korbit::StaticBus<EventTutorialSwipeStart>::Unsubscribe(this, &TutorialSwipe::StaticBus_SwipeStart);
    Korbit::StaticBus<EventTutorialSwipeEnd>::Unsubscribe(this, &TutorialSwipe::StaticBus_SwipeEnd);
    Korbit::StaticBus<EventHomeReturn>::Unsubscribe(this, &TutorialSwipe::StaticBus_HomeReturn);
}

void TutorialSwipe::StartSwipe(engine::Vec3 start, engine::Vec3 end, float duration) {
    engine::Camera* camera = GameStatic::Camera().get();
    engine::Transform* hand = _transformHand.get();
    // Returns before anything is touched, so a swipe already running goes on.
    if (!camera || !hand) return;
    // Both ends are converted once, so later camera movement does not shift the path.
    const engine::Vec3 from = camera->worldToScreenPoint(start);
    engine::Vec3 to = camera->worldToScreenPoint(end);
    to.z = 0;
    hand->gameObject()->setActive(true);
    // The old tween must go before the hand is placed, or it could move the hand off its new
    // start.
    _tween.kill();
    hand->setPosition({from.x, from.y, 0});
    // A loop count of -1 repeats without end, and Restart jumps back to the start instead of
    // swiping backwards.
    _tween = engine::tweens::move(hand, to, duration).setEase(engine::Ease::Linear).setLoops(-1, engine::LoopType::Restart).setTarget(hand);
}

void TutorialSwipe::StopSwipe() {
    _tween.kill();
    // The hand may already be destroyed, but the tween is killed either way.
    if (auto* hand = _transformHand.get()) hand->gameObject()->setActive(false);
}

}  // namespace Game
