#pragma once
// The tween library: tweens of any value, sequences, delayed calls and kill by target or id.
//
//   // fade a canvas group, killed with it; the getter and setter may capture it raw
//   tweens::to([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, 1.0f, 0.3f)
//       .setTarget(g).setEase(Ease::OutSine).onComplete([] { ... });
//
//   Sequence s = tweens::sequence();
//   s.append(tweens::scale(tf, 1.2f, 0.2f)).join(tweens::to(...)).appendInterval(0.5f)
//    .appendCallback([] { ... }).setLoops(2, LoopType::Yoyo);
//
//   Tween timer = tweens::delayedCall(0.3f, [] { ... }, /*unscaled*/ true);
//   timer.kill();  // safe even after it fired
//
// Tweens start playing on their first frame (see setDefaultAutoPlay), run on scaled time in the
// normal update step after the components' update, use kDefaultEase and are killed when they
// complete. A zero-length tween completes, with all its callbacks, on its first update. An exception
// thrown by a callback is logged with the target's name and the tween goes on.

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_tween.h"

namespace engine::tweens {

// From the value read when the tween starts (or its startAt value) to `end` over `duration` seconds.
// T is float, int, Vec2, Vec3, Vec4 or Color.
template <class T>
Tween to(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration);

// Counts whole numbers from `from` to `to`, calling onValue with the count at each step.
Tween counter(int from, int to, float duration, std::function<void(int)> onValue);

// An empty sequence.
Sequence sequence();

// Calls `call` after `delay` seconds (and after each further loop when looped).
Tween delayedCall(float delay, std::function<void()> call, bool unscaled = false);

// A tween of a value kind of its own (the transform shortcuts use this).
Tween make(std::unique_ptr<detail::TweenValue> value, float duration);

// Kills every tween whose target is the object, nested ones too; answers how many.
int kill(const Object* target, bool complete = false);
int killById(std::string_view id, bool complete = false);
void killAll(bool complete = false);
bool isTweening(const Object* target);
// Tweens alive in this run, nested ones included.
int activeCount();

// Whether new tweens play at once (true) or wait paused for play().
void setDefaultAutoPlay(bool autoPlay);
bool defaultAutoPlay();

template <class T>
Tween to(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration) {
    return make(std::make_unique<detail::ValueTween<T>>(std::move(getter), std::move(setter), end), duration);
}

}  // namespace engine::tweens
