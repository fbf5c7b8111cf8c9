/*
 * Thin free functions over the current TweenManager. Calls that create tweens or touch the
 * autoplay default go through current(); kills and queries go through currentOrNull(), so without
 * a manager they do nothing and answer 0 or false.
 */
#include "engine/tween/tweens.h"

#include "engine/tween/tween_manager.h"

namespace engine::tweens {

Tween make(std::unique_ptr<detail::TweenValue> value, float duration) {
    return TweenManager::current().makeTweener(std::move(value), duration);
}

// The getter returns the fixed `from`, so it doesn't matter when the start is read. Ints run as
// rounded floats: from 0 to 10, eased progress 0.26 gives 2.6 and calls onValue(3), and close
// updates can repeat a number.
Tween counter(int from, int to, float duration, std::function<void(int)> onValue) {
    return tweens::to<int>([from] { return from; }, std::move(onValue), to, duration);
}

Sequence sequence() { return TweenManager::current().makeSequence(); }

Tween delayedCall(float delay, std::function<void()> call, bool unscaled) {
    return TweenManager::current().makeDelayedCall(delay, std::move(call), unscaled);
}

int kill(const Object* target, bool complete) {
    TweenManager* m = TweenManager::currentOrNull();
    return m ? m->killTarget(target, complete) : 0;
}

int killById(std::string_view id, bool complete) {
    TweenManager* m = TweenManager::currentOrNull();
    return m ? m->killId(id, complete) : 0;
}

void killAll(bool complete) {
    if (TweenManager* m = TweenManager::currentOrNull()) m->killAll(complete);
}

bool isTweening(const Object* target) {
    TweenManager* m = TweenManager::currentOrNull();
    return m && m->hasTweens(target);
}

int activeCount() {
    TweenManager* m = TweenManager::currentOrNull();
    return m ? m->activeCount() : 0;
}

void setDefaultAutoPlay(bool autoPlay) { TweenManager::current().defaultAutoPlay = autoPlay; }
bool defaultAutoPlay() { return TweenManager::current().defaultAutoPlay; }

}  // namespace engine::tweens
