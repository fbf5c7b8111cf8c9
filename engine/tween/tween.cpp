/*
 * Turns calls on tween and sequence handles into changes to live tween data. Each call looks the
 * data up anew through the current manager, and a failed lookup makes it do nothing or return a
 * neutral value. Settings are written straight into the data, some of them only until the tween
 * has started or read its start value, while playback control is passed on to the manager.
 * Sequence calls also keep the duration and the start of the last item in step, as append and join
 * place new items by them.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/tween/tween_manager.h"

namespace engine {

using detail::TweenData;

namespace {
TweenManager* manager() { return TweenManager::currentOrNull(); }
}  // namespace

// Id 0 belongs to default-made handles. The id is passed along with the slot so that a handle does
// not reach another tween that has since taken its slot.
TweenData* Tween::data() const {
    if (id_ == 0) return nullptr;
    TweenManager* m = manager();
    return m ? m->find(slot_, id_) : nullptr;
}

bool Tween::isActive() const { return data() != nullptr; }
bool Tween::isPlaying() const {
    TweenData* t = data();
    return t && t->playing;
}
bool Tween::isComplete() const {
    TweenData* t = data();
    return t && t->complete;
}
bool Tween::isBackwards() const {
    TweenData* t = data();
    return t && t->backwards;
}
float Tween::elapsed(bool includeLoops) const {
    TweenData* t = data();
    if (!t) return 0;
    if (includeLoops || t->duration <= 0) return t->elapsed;
    // With a 2 second loop, 5 seconds elapsed and 2 loops completed, this gives 1. A finished
    // tween would give 0 here, as all its loops are counted as completed, so the next line returns
    // the full duration for it.
    float inLoop = t->elapsed - t->duration * static_cast<float>(t->completedLoops);
    return t->complete ? t->duration : std::max(0.0f, inLoop);
}
float Tween::duration(bool includeLoops) const {
    TweenData* t = data();
    if (!t) return 0;
    if (!includeLoops) return t->duration;
    // Endless loops have no total, so they are told apart before fullDuration is asked.
    return t->loopCount() < 0 ? -1.0f : t->fullDuration();
}
int Tween::completedLoops() const {
    TweenData* t = data();
    return t ? t->completedLoops : 0;
}

Tween& Tween::setEase(Ease ease) {
    if (TweenData* t = data()) {
        t->ease = ease;
        // A named ease and a curve exclude each other, and this flag says which one was set last;
        // a stored curve stays where it is.
        t->hasCurve = false;
    }
    return *this;
}
Tween& Tween::setEase(const AnimationCurve& curve) {
    if (TweenData* t = data()) {
        // The tween keeps its own copy, so the caller's curve need not outlive the call.
        t->ensureCallbacks().curve = std::make_unique<const AnimationCurve>(curve);
        t->hasCurve = true;
    }
    return *this;
}
Tween& Tween::setDelay(float seconds) {
    // Once the tween has started or sits in a sequence the delay is fixed. Before that, the time
    // left is reset along with the delay.
    if (TweenData* t = data(); t && !t->started && !t->nested) {
        t->delay = std::max(0.0f, seconds);
        t->delayLeft = t->delay;
    }
    return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
    if (TweenData* t = data(); t && !t->started && !t->nested) {
        // Any negative count is stored as -1.
        t->loops = loops < 0 ? -1 : loops;
        t->loopType = type;
    }
    return *this;
}
Tween& Tween::setUpdate(UpdateType type, bool unscaled) {
    if (TweenData* t = data()) {
        t->updateType = type;
        t->unscaled = unscaled;
    }
    return *this;
}
Tween& Tween::setAutoKill(bool autoKill) {
    if (TweenData* t = data()) t->autoKill = autoKill;
    return *this;
}
Tween& Tween::setTarget(const Object* target) {
    if (TweenData* t = data()) {
        t->target = Handle<Object>(const_cast<Object*>(target));
        // Passing null unties the tween.
        t->hasTarget = target != nullptr;
    }
    return *this;
}
Tween& Tween::setId(std::string id) {
    if (TweenData* t = data()) t->stringId = std::move(id);
    return *this;
}
Tween& Tween::setTimeScale(float scale) {
    // A negative scale becomes 0, which holds the tween still; reverse play goes through
    // playBackwards instead.
    if (TweenData* t = data()) t->timeScale = std::max(0.0f, scale);
    return *this;
}
Tween& Tween::setRelative(bool relative) {
    // Capture uses this flag to work out the end, so a change after it would come too late and is
    // ignored. As from() captures at once for rotations, call setRelative before it.
    if (TweenData* t = data(); t && t->value && !t->value->captured) t->value->relative = relative;
    return *this;
}
Tween& Tween::setSnapping(bool snapping) {
    // Unlike the relative flag this one may change at any time, because values such as jumps and
    // paths read it in each apply.
    if (TweenData* t = data(); t && t->value) t->value->snapping = snapping;
    return *this;
}
Tween& Tween::from() {
    // A second call does nothing once the first has captured the value, and neither does a call on
    // a sequence, which has no value to turn around.
    if (TweenData* t = data(); t && t->value && !t->value->captured && !t->nested) t->value->makeFrom();
    return *this;
}
void Tween::setStartValue(const void* value, const void* type) {
    if (TweenData* t = data(); t && t->value) t->value->setStart(value, type);
}

// The pointer to member tells setCallback which callback to fill; the setters below work the same
// way.
Tween& Tween::onStart(std::function<void()> fn) {
    if (TweenData* t = data()) t->setCallback(&detail::TweenCallbacks::onStart, std::move(fn));
    return *this;
}
Tween& Tween::onPlay(std::function<void()> fn) {
    if (TweenData* t = data()) t->setCallback(&detail::TweenCallbacks::onPlay, std::move(fn));
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    if (TweenData* t = data()) t->setCallback(&detail::TweenCallbacks::onUpdate, std::move(fn));
    return *this;
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
    if (TweenData* t = data()) t->setCallback(&detail::TweenCallbacks::onStepComplete, std::move(fn));
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (TweenData* t = data()) t->setCallback(&detail::TweenCallbacks::onComplete, std::move(fn));
    return *this;
}
Tween& Tween::onKill(std::function<void()> fn) {
    if (TweenData* t = data()) t->setCallback(&detail::TweenCallbacks::onKill, std::move(fn));
    return *this;
}

void Tween::play() {
    // The manager needs no null check here or in the calls below, since data() has just found the
    // tween through it.
    if (TweenData* t = data()) manager()->play(*t);
}
void Tween::pause() {
    if (TweenData* t = data()) manager()->pause(*t);
}
void Tween::restart(bool includeDelay) {
    if (TweenData* t = data()) manager()->restart(*t, includeDelay);
}
void Tween::complete() {
    if (TweenData* t = data()) manager()->complete(*t);
}
void Tween::kill(bool complete) {
    if (TweenData* t = data()) manager()->kill(*t, complete);
}
void Tween::playForward() {
    if (TweenData* t = data()) manager()->playForward(*t);
}
void Tween::playBackwards() {
    if (TweenData* t = data()) manager()->playBackwards(*t);
}
void Tween::goTo(float seconds, bool andPlay) {
    if (TweenData* t = data()) manager()->goTo(*t, seconds, andPlay);
}

// ---- sequences ----

void Sequence::place(float at, Tween tween, bool prepend) {
    if (TweenData* s = data()) manager()->addToSequence(*s, at, tween, prepend);
}

Sequence& Sequence::append(Tween tween) {
    // The duration is read before the tween is added, so the new tween starts where the sequence
    // ended so far.
    if (TweenData* s = data()) place(s->duration, tween, false);
    return *this;
}
Sequence& Sequence::join(Tween tween) {
    // After a 2 second tween and then a second one are appended, the last start is 2, so a joined
    // tween starts together with the second.
    if (TweenData* s = data()) place(s->lastStart, tween, false);
    return *this;
}
Sequence& Sequence::insert(float atSeconds, Tween tween) {
    place(atSeconds, tween, false);
    return *this;
}
Sequence& Sequence::prepend(Tween tween) {
    place(0, tween, true);
    return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
    if (TweenData* s = data(); s && !s->locked && !s->nested) {
        // Must come before the duration grows: adding 2 seconds to a length of 3 sets the last
        // start to 3, so a join runs during the interval and an append waits until 5.
        s->lastStart = s->duration;
        s->setDuration(s->duration + std::max(0.0f, seconds));
    }
    return *this;
}
Sequence& Sequence::prependInterval(float seconds) {
    if (TweenData* s = data(); s && !s->locked && !s->nested) {
        seconds = std::max(0.0f, seconds);
        // Tweens and callbacks lie in separate lists and both must move by the same amount, or
        // they would lose their order relative to each other.
        for (auto& i : s->items) i.start += seconds;
        for (auto& c : s->sequenceCallbacks) c.at += seconds;
        s->setDuration(s->duration + seconds);
        // The interval is now the item added last, and it starts at 0.
        s->lastStart = 0;
    }
    return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (TweenData* s = data()) insertCallback(s->duration, std::move(fn));
    return *this;
}
Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
    if (TweenData* s = data(); s && !s->locked && !s->nested) {
        atSeconds = std::max(0.0f, atSeconds);
        s->sequenceCallbacks.push_back({atSeconds, std::move(fn)});
        // A callback past the end lengthens the sequence so that the playhead can reach it: at 5
        // in a 3 second sequence the duration becomes 5, and the next append starts there.
        s->setDuration(std::max(s->duration, atSeconds));
        s->lastStart = atSeconds;
    }
    return *this;
}

}  // namespace engine
