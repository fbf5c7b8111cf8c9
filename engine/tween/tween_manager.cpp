/*
 * Steps the tweens of a run from the frame loop's three phases and carries out the control calls
 * made through handles. A frame flows from update through advance and moveTo to renderPass, which
 * either applies a value or, for a sequence, goes through renderSequence back into moveTo for the
 * children. Callbacks may kill or control tweens in the middle of a step, so a kill only marks the
 * slot, and sweep frees it once the outermost update has finished its loop. For the same reason
 * the stepping code compares id, killed flag and version after callbacks, and gives up the step
 * when they changed.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

using detail::TweenData;
using detail::TweenKind;

// A larger value would still work, because setValue falls back to the heap. These checks keep both
// kinds from moving there unnoticed and losing the memory layout that the frame loop prefetches.
static_assert(sizeof(detail::ValueTween<Color>) <= TweenData::kValueStorage, "plain values live in the slot");
static_assert(sizeof(detail::ValueTween<Vec4>) <= TweenData::kValueStorage, "plain values live in the slot");

namespace {
// Frame deltas summed in floats drift; an end closer than this counts as reached.
constexpr float kTimeEpsilon = 1e-4f;

// Ids are unique across runs, so a handle kept from an old engine never matches a new tween.
std::atomic<std::uint64_t> g_nextId{1};

// Finds a name for log messages: the game object of a component target, a game object target
// itself, or else the string id. A component without a game object falls through to the string id.
std::string ownerName(const TweenData& t) {
    if (Object* o = t.target.get()) {
        if (auto* c = dynamic_cast<Component*>(o); c && c->gameObject()) return c->gameObject()->name();
        if (auto* g = dynamic_cast<GameObject*>(o)) return g->name();
    }
    return t.stringId.empty() ? std::string("tween") : "tween " + t.stringId;
}
}  // namespace

// A duration of 2 with 3 loops gives 6. Infinity for endless tweens lets the clamp in moveTo leave
// their target uncapped.
float TweenData::fullDuration() const {
    int n = loopCount();
    return n < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(n);
}

TweenManager& TweenManager::current() { return Engine::current().perRun<TweenManager>(); }

TweenManager* TweenManager::currentOrNull() {
    Engine* e = Engine::currentOrNull();
    return e ? &e->perRun<TweenManager>() : nullptr;
}

TweenManager::TweenManager() {
    Engine& e = Engine::current();
    // The three systems capture this, so the manager has to stay alive at the same address for as
    // long as the engine can run them.
    internal::hooks(e).addSystem(Phase::Update, [this] { update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime()); });
    internal::hooks(e).addSystem(Phase::LateUpdate, [this] { update(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime()); });
    internal::hooks(e).addSystem(Phase::FixedUpdate, [this] {
        // The fixed step is passed as both deltas, so the unscaled flag makes no difference to
        // fixed tweens.
        float step = Time::fixedDeltaTime();
        update(UpdateType::Fixed, step, step);
    });
}

TweenManager::~TweenManager() = default;

// ---- storage ----

std::uint32_t TweenManager::allocate() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // A new block is needed when used_ reaches a multiple of kBlock: index 256 opens the
        // second one. Growing blocks_ moves only the block pointers, so the TweenData pointers in
        // active_ stay valid.
        if (used_ % kBlock == 0) blocks_.push_back(std::make_unique<TweenData[]>(kBlock));
        index = used_++;
    }
    TweenData& t = slot(index);
    // A reused slot gets a new id, which is how a handle to its earlier tween stops matching in
    // find.
    t.id = g_nextId++;
    t.self = index;
    ++live_;
    return index;
}

void TweenManager::release(std::uint32_t index) {
    TweenData& t = slot(index);
    // Rebuilding the object in place frees its value and callbacks and resets the fields, so id is
    // 0 again and the slot counts as free.
    t.~TweenData();
    ::new (&t) TweenData();
    free_.push_back(index);
}

void TweenManager::sweep() {
    if (toRelease_.empty()) return;
    for (std::uint32_t index : toRelease_) release(index);
    toRelease_.clear();
    // This has to follow the releases directly. If a freed slot were allocated again first, its
    // old entry would look alive and the tween would be listed, and stepped, twice. Tweens that
    // joined a sequence also leave the list here; until then update skips them by their nested
    // flag.
    std::erase_if(active_, [](const TweenData* t) { return t->id == 0 || t->killed || t->nested; });
}

TweenData* TweenManager::find(std::uint32_t index, std::uint64_t id) {
    if (id == 0 || index >= used_) return nullptr;
    TweenData& t = slot(index);
    // A killed tween keeps its id until the sweep, so the killed test is what makes its handles go
    // dead at once.
    return t.id == id && !t.killed ? &t : nullptr;
}

Tween TweenManager::makeTweener(std::unique_ptr<detail::TweenValue> value, float duration) {
    std::uint32_t index = allocate();
    TweenData& t = slot(index);
    // The kind must be read before the next line moves value away. It also ensures that a Tweener
    // has a value, which the short path in update relies on.
    t.kind = value ? TweenKind::Tweener : TweenKind::DelayedCall;
    t.setValue(std::move(value));
    t.setDuration(duration);
    t.playing = defaultAutoPlay;
    t.playDue = defaultAutoPlay;
    active_.push_back(&t);
    return Tween(index, t.id);
}

Sequence TweenManager::makeSequence() {
    std::uint32_t index = allocate();
    TweenData& t = slot(index);
    t.kind = TweenKind::Sequence;
    t.ease = Ease::Linear;
    t.playing = defaultAutoPlay;
    t.playDue = defaultAutoPlay;
    active_.push_back(&t);
    return Sequence(index, t.id);
}

// A delayed call is a tween without a value whose duration is the delay. The action runs at the
// end of each pass, so a delay of 0.5 with 3 loops calls it at 0.5, 1.0 and 1.5.
Tween TweenManager::makeDelayedCall(float delay, std::function<void()> call, bool unscaled) {
    Tween tween = makeTweener(nullptr, delay);
    TweenData& t = slot(tween.slot_);
    t.ease = Ease::Linear;
    t.unscaled = unscaled;
    t.ensureCallbacks().call = std::move(call);
    return tween;
}

// ---- kills ----

int TweenManager::killTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // The walk covers the slots rather than active_, so children of sequences are found too.
    // Children that die along with their matching sequence are skipped afterwards and not counted.
    for (std::uint32_t i = 0; i < used_; ++i) {
        TweenData& t = slot(i);
        if (t.id != 0 && !t.killed && t.hasTarget && t.target.is(target)) {
            kill(t, complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::killId(std::string_view id, bool complete) {
    int n = 0;
    for (std::uint32_t i = 0; i < used_; ++i) {
        TweenData& t = slot(i);
        if (t.id != 0 && !t.killed && t.stringId == id) {
            kill(t, complete);
            ++n;
        }
    }
    return n;
}

void TweenManager::killAll(bool complete) {
    for (std::uint32_t i = 0; i < used_; ++i) {
        TweenData& t = slot(i);
        // Nested tweens are left to their sequence, which moves them when it completes and kills
        // them in finishKill.
        if (t.id != 0 && !t.killed && !t.nested) kill(t, complete);
    }
}

bool TweenManager::hasTweens(const Object* target) {
    for (std::uint32_t i = 0; i < used_; ++i) {
        const TweenData& t = slot(i);
        // The last test leaves out a tween whose target has died but which no step or control call
        // has removed yet.
        if (t.id != 0 && !t.killed && t.hasTarget && t.target.is(target) && t.target) return true;
    }
    return false;
}

// The count drops in finishKill, so killed tweens still waiting for the sweep are not included.
int TweenManager::activeCount() const { return live_; }

void TweenManager::kill(TweenData& t, bool complete) {
    if (t.id == 0 || t.killed) return;
    if (complete && !t.nested) this->complete(t);
    // Completing runs callbacks and may already have killed the tween through autoKill. A second
    // finishKill would lower live_ twice and queue the slot for release twice.
    if (t.id == 0 || t.killed) return;
    finishKill(t);
}

bool TweenManager::killIfTargetGone(TweenData& t) {
    if (!targetGone(t)) return false;
    finishKill(t);
    return true;
}

// Marks the tween dead but leaves its memory intact, since a callback of this tween may be on the
// stack. The flag is set before onKill fires, so a kill from inside onKill does nothing, and the
// new version stops a step in progress. Children die first, so their onKill runs before that of
// the sequence.
void TweenManager::finishKill(TweenData& t) {
    t.killed = true;
    t.playing = false;
    ++t.version;
    --live_;
    toRelease_.push_back(t.self);
    for (const auto& item : t.items) {
        TweenData& c = slot(item.slot);
        if (c.id == item.id && !c.killed) finishKill(c);
    }
    fire(t, &detail::TweenCallbacks::onKill);
}

void TweenManager::runCallback(TweenData& t, std::function<void()> detail::TweenCallbacks::*which) {
    // Moved out while it runs (a copy could allocate every frame), so it may replace or clear
    // itself; put back unless it did.
    detail::TweenCallbacks& callbacks = *t.callbacks;
    const std::size_t kind = detail::TweenCallbacks::kindOf(which);
    const std::uint32_t edits = callbacks.edits[kind];
    std::function<void()> call = std::move(callbacks.*which);
    // A moved-from std::function has an unspecified state. The explicit null makes fire skip this
    // callback if it is triggered again while it runs.
    callbacks.*which = nullptr;
    invoke(t, call);
    // The edit count tells a callback that cleared itself from one that was merely moved out, as
    // both leave the member empty. The pointer is compared first so that a replaced callbacks
    // object is not read.
    if (t.callbacks.get() == &callbacks && callbacks.edits[kind] == edits) callbacks.*which = std::move(call);
}

// An exception is logged and swallowed here, so one failing callback does not end the frame for
// the other tweens.
void TweenManager::invoke(TweenData& t, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        Log::error(ownerName(t) + ": exception in tween callback: " + ex.what());
    } catch (...) {
        Log::error(ownerName(t) + ": exception in tween callback: unknown exception");
    }
}

// ---- control ----

void TweenManager::play(TweenData& t) {
    if (t.nested || t.playing) return;
    // A tween that has completed can only be played backwards from here; running it forwards again
    // takes a restart.
    if (t.complete && !t.backwards) return;
    t.playing = true;
    t.playDue = true;
}

void TweenManager::playForward(TweenData& t) {
    if (t.nested) return;
    ++t.version;
    t.backwards = false;
    if (t.complete) return;
    play(t);
}

void TweenManager::playBackwards(TweenData& t) {
    if (t.nested) return;
    ++t.version;
    t.backwards = true;
    // Already at the start, so only the direction is kept. The complete test lets a finished
    // zero-length tween through, because its elapsed time stays 0 even at the end.
    if (t.elapsed <= 0 && !t.complete) return;
    if (!t.playing) {
        t.playing = true;
        t.playDue = true;
    }
}

void TweenManager::restart(TweenData& t, bool includeDelay) {
    if (t.nested || killIfTargetGone(t)) return;
    ++t.version;
    // The start value must be captured before position 0 is rendered below, since that render
    // writes to the target.
    if (t.value && !t.value->captured) t.value->capture();
    if (t.kind == TweenKind::Sequence) {
        snapChildren(t, false);
        t.sequenceTime = 0;
    } else if (t.value) {
        renderPass(t, 0, 0, true, false);
    }
    t.elapsed = 0;
    t.completedLoops = 0;
    t.complete = false;
    t.backwards = false;
    // Clearing this makes onStart fire again on the next move.
    t.started = false;
    t.delayLeft = includeDelay ? t.delay : 0;
    t.playing = true;
    t.playDue = true;
}

void TweenManager::complete(TweenData& t) {
    if (t.nested || t.killed || t.complete || killIfTargetGone(t)) return;
    ++t.version;
    if (t.value && !t.value->captured) t.value->capture();
    t.started = true;
    t.delayLeft = 0;
    t.backwards = false;
    if (t.kind == TweenKind::Sequence) t.locked = true;
    float end = t.fullDuration();
    // An endless tween has no end, so it finishes the pass it is in: a duration of 2 with 3
    // completed loops goes to 8.
    if (std::isinf(end)) end = t.duration * static_cast<float>(t.completedLoops + 1);
    if (t.duration <= 0) completeZeroLength(t, true);
    else moveTo(t, end, true);
    // Set here because moveTo sets it only when a finite number of loops runs out. The move was
    // silent, including its own finish, so the finish below is the one that fires onComplete.
    t.complete = true;
    t.playing = false;
    finish(t, false);
}

void TweenManager::goTo(TweenData& t, float seconds, bool andPlay) {
    if (t.nested || killIfTargetGone(t)) return;
    ++t.version;
    if (t.value && !t.value->captured) t.value->capture();
    if (t.kind == TweenKind::Sequence) t.locked = true;
    t.delayLeft = 0;
    if (t.duration > 0) moveTo(t, seconds, true);
    // Clearing playing first lets play arm onPlay again; it would return early for a tween still
    // marked as playing.
    t.playing = false;
    if (andPlay) play(t);
}

void TweenManager::addToSequence(TweenData& seq, float at, Tween tween, bool prepend) {
    TweenData* c = tween.data();
    // Only a top-level sequence that has not started takes items, so nesting can never loop.
    if (seq.locked || seq.nested || !c || c == &seq || c->nested || c->started || c->elapsed > 0) {
        Log::warning("a tween joins a sequence only once, before either has started");
        // A refused tween stays as it was, so one playing on its own goes on doing so.
        return;
    }
    c->nested = true;
    c->playing = false;
    c->playDue = false;
    float span = c->span();
    detail::SequenceItem item{c->self, c->id, std::max(0.0f, at)};
    if (prepend) {
        // Everything already placed moves back by the length of the new item: with a span of 2,
        // items at 0 and 3 move to 2 and 5.
        for (auto& i : seq.items) i.start += span;
        for (auto& cb : seq.sequenceCallbacks) cb.at += span;
        item.start = 0;
        seq.items.insert(seq.items.begin(), item);
        seq.setDuration(seq.duration + span);
        seq.lastStart = 0;
        return;
    }
    // Items stay sorted by start, the order in which renderSequence moves them. The upper bound
    // puts a new item after those with the same start, so equal starts keep the order in which
    // they were added.
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                                [](float s, const detail::SequenceItem& i) { return s < i.start; });
    seq.items.insert(pos, item);
    // The sequence grows only if the item sticks out: a length of 3 becomes 6 for a span of 4
    // placed at 2, but stays 3 for a span of 1 placed at 1.
    seq.setDuration(std::max(seq.duration, item.start + span));
    seq.lastStart = item.start;
}

// ---- stepping ----

void TweenManager::update(UpdateType type, float scaledDelta, float unscaledDelta) {
    ++updating_;
    // Tweens made during this pass wait for the next frame.
    const std::size_t n = active_.size();
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < n; ++i) {
        // The slots are visited in order but far apart; asking for one a few steps ahead hides
        // most of the memory wait of a frame of many tweens.
        if (i + kAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(active_[i + kAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);  // the value, right after the hot fields
        }
        TweenData& t = *active_[i];
        if (t.id == 0 || t.killed || t.nested || !t.playing || t.updateType != type) continue;
        if (targetGone(t)) {
            finishKill(t);
            continue;
        }
        const float dt = (t.unscaled ? unscaledDelta : scaledDelta) * t.timeScale;
        // Most frames of most tweens: forwards inside the first pass, nothing else to decide.
        const float target = t.elapsed + dt;
        // These tests rule out a start, a due onPlay and the end of a pass, so only onUpdate can
        // fire. With a duration of 1, a target of 0.996 stays here while 1.012 goes to advance.
        if (dt > 0 && t.kind == TweenKind::Tweener && t.started && !t.playDue && !t.backwards && !t.hasCurve &&
            t.delayLeft <= 0 && target < t.duration - kTimeEpsilon) {
            t.elapsed = target;
            t.value->apply(easeValue(t.ease, target * t.inverseDuration), 0);
            fire(t, &detail::TweenCallbacks::onUpdate);
            continue;
        }
        advance(t, dt);
    }
    --updating_;
    // An update called from a callback must not sweep, as the outer loop still indexes active_ and
    // its callback is still running. Between sweeps the list only grows, so the outer indices stay
    // valid.
    if (updating_ == 0) sweep();
}

void TweenManager::advance(TweenData& t, float dt) {
    const std::uint64_t id = t.id;
    const std::uint32_t version = t.version;
    if (t.delayLeft > 0 && !t.backwards) {
        t.delayLeft -= dt;
        if (t.delayLeft > kTimeEpsilon) return;
        // The part of the frame left after the delay goes into the movement: 0.1 of delay and a
        // delta of 0.25 leave 0.15.
        dt = std::max(0.0f, -t.delayLeft);
        t.delayLeft = 0;
    }
    if (t.backwards && t.elapsed <= 0 && !t.complete) {
        t.playing = false;
        return;
    }
    startIfNeeded(t, false);
    // If onStart killed or redirected the tween, that call has settled its state, and the rest of
    // this frame's move is dropped.
    if (!stillAlive(t, id) || t.version != version) return;
    if (t.playDue) {
        t.playDue = false;
        fire(t, &detail::TweenCallbacks::onPlay);
        if (!stillAlive(t, id) || t.version != version) return;
    }
    if (t.duration <= 0) {
        completeZeroLength(t, false);
        return;
    }
    moveTo(t, t.backwards ? t.elapsed - dt : t.elapsed + dt, false);
}

// The value is captured at the first move unless a control call did so earlier, and before onStart
// runs. A silent start still sets the flag, so onStart does not fire later for that run.
void TweenManager::startIfNeeded(TweenData& t, bool silent) {
    if (t.started) return;
    t.started = true;
    if (t.kind == TweenKind::Sequence) t.locked = true;
    if (t.value && !t.value->captured) t.value->capture();
    if (!silent) fire(t, &detail::TweenCallbacks::onStart);
}

float TweenManager::easedProgress(const TweenData& t, float p) const {
    if (t.hasCurve) return t.callbacks->curve->evaluate(p);
    return easeValue(t.ease, p);
}

void TweenManager::renderPass(TweenData& t, int pass, float progress, bool silent, bool passStart) {
    // Odd yoyo passes mirror the progress before easing, so the way back retraces the way out:
    // 0.25 into pass 1 renders as 0.75.
    bool mirrored = t.loopType == LoopType::Yoyo && pass % 2 == 1;
    float e = easedProgress(t, mirrored ? 1 - progress : progress);
    if (t.kind == TweenKind::Sequence) {
        // Some eases overshoot 0 or 1. A plain value takes the overshoot, but a sequence is held
        // within its own length, as its children have no position outside it.
        renderSequence(t, std::clamp(e, 0.0f, 1.0f) * t.duration, silent, passStart);
    } else if (t.value) {
        t.value->apply(e, t.loopType == LoopType::Incremental ? pass : 0);
    }
}

void TweenManager::renderSequence(TweenData& seq, float to, bool silent, bool passStart) {
    const float from = seq.sequenceTime;
    // When the time does not change there is no direction to read. A pass start then counts as
    // forwards, so items and callbacks placed exactly at 0 still run.
    const bool forward = to > from || (to == from && passStart);
    const std::uint64_t id = seq.id;
    const std::uint32_t version = seq.version;
    seq.sequenceTime = to;
    auto moveChild = [&](const detail::SequenceItem& item) -> bool {
        TweenData& c = slot(item.slot);
        if (c.id != item.id || c.killed) return true;
        if (targetGone(c)) {
            finishKill(c);
            return true;
        }
        const float start = item.start + c.delay;
        const float span = c.fullDuration();
        if (forward) {
            if (to < start || (from > start + span && c.complete)) return true;
            startIfNeeded(c, silent);
            if (!stillAlive(seq, id) || seq.version != version) return false;
            c.backwards = false;
            // The cap at span lets a child that is passed over in one long frame still reach its
            // end: with a start of 1.5, a span of 1 and a move to 3, it goes to 1.
            if (c.duration <= 0) completeZeroLength(c, silent);
            else moveTo(c, std::min(to - start, span), silent);
        } else {
            // Going back, a child is skipped if the old time had not passed its start. A completed
            // zero-length child is the exception: it sits exactly on its start, so moving back
            // from 2 must still undo one placed at 2.
            if (from <= start && !(c.duration <= 0 && c.complete && to <= start)) return true;
            if (!c.started) return true;
            c.backwards = true;
            if (c.duration <= 0) completeZeroLength(c, silent);
            else moveTo(c, std::clamp(to - start, 0.0f, span), silent);
        }
        return stillAlive(seq, id) && seq.version == version;
    };
    if (forward) {
        for (std::size_t i = 0; i < seq.items.size(); ++i)
            if (!moveChild(seq.items[i])) return;
    } else {
        // Later items are rewound first, so where several children write the same property, the
        // earliest one has the last word.
        for (std::size_t i = seq.items.size(); i-- > 0;)
            if (!moveChild(seq.items[i])) return;
    }
    if (silent) return;
    for (std::size_t i = 0; i < seq.sequenceCallbacks.size(); ++i) {
        float at = seq.sequenceCallbacks[i].at;
        // The old time is left out and the new one included, so a callback at 1 fires on the move
        // from 0.9 to 1 and not again from 1 to 1.1. A pass start includes the old time as well,
        // for callbacks at 0.
        bool hit = forward ? ((at > from || (passStart && at == from)) && at <= to) : (at >= to && at < from);
        if (!hit) continue;
        // The copy keeps the function alive even if the call changes the callback list.
        const auto call = seq.sequenceCallbacks[i].fn;
        invoke(seq, call);
        if (!stillAlive(seq, id) || seq.version != version) return;
    }
}

void TweenManager::snapChildren(TweenData& seq, bool toEnd) {
    auto snap = [&](const detail::SequenceItem& item) {
        TweenData& c = slot(item.slot);
        // Children that have not started have written nothing, so there is nothing to put back or
        // to finish.
        if (c.id != item.id || c.killed || !c.started || targetGone(c)) return;
        if (c.kind == TweenKind::Sequence) {
            snapChildren(c, toEnd);
            c.sequenceTime = toEnd ? c.duration : 0;
        } else if (c.value) {
            // The end is that of the last pass. With 4 yoyo loops this is pass 3, which is
            // mirrored, so the child ends at its start value.
            int last = std::max(0, c.loopCount() - 1);
            renderPass(c, toEnd ? last : 0, toEnd ? 1.0f : 0.0f, true, false);
        }
        c.elapsed = toEnd ? c.fullDuration() : 0;
        c.completedLoops = toEnd ? c.loopCount() : 0;
        c.complete = toEnd;
    };
    if (toEnd) {
        for (const auto& item : seq.items) snap(item);
    } else {
        for (std::size_t i = seq.items.size(); i-- > 0;) snap(seq.items[i]);
    }
}

// Handles tweens without length, which moveTo cannot split into passes as it divides by the
// duration. Elapsed stays 0 throughout, so the complete flag alone tells which end the tween is
// at.
void TweenManager::completeZeroLength(TweenData& t, bool silent) {
    const std::uint64_t id = t.id;
    const std::uint32_t version = t.version;
    auto alive = [&] { return stillAlive(t, id) && t.version == version; };
    // Each loop fires its own action and step callback, so 3 loops fire them three times; an
    // endless tween counts as one loop here.
    int loops = std::max(1, t.loopCount());
    if (!t.backwards) {
        if (t.complete) return;
        renderPass(t, loops - 1, 1, silent, true);
        if (!alive()) return;
        t.completedLoops = loops;
        t.complete = true;
        if (!silent) {
            fire(t, &detail::TweenCallbacks::onUpdate);
            for (int i = 0; i < loops && alive(); ++i) {
                fire(t, &detail::TweenCallbacks::call);
                if (alive()) fire(t, &detail::TweenCallbacks::onStepComplete);
            }
            if (!alive()) return;
        }
        t.playing = false;
        finish(t, silent);
    } else {
        if (!t.complete) return;
        renderPass(t, 0, 0, silent, false);
        if (!alive()) return;
        t.completedLoops = 0;
        t.complete = false;
        t.playing = false;
        if (!silent) {
            fire(t, &detail::TweenCallbacks::onUpdate);
            if (alive()) fire(t, &detail::TweenCallbacks::onStepComplete);
        }
    }
}

void TweenManager::finish(TweenData& t, bool silent) {
    if (silent) return;
    const std::uint64_t id = t.id;
    fire(t, &detail::TweenCallbacks::onComplete);
    // onComplete may have restarted the tween, so complete is tested again before the automatic
    // kill. Nested tweens are kept because their sequence may still run backwards or repeat.
    if (stillAlive(t, id) && t.complete && t.autoKill && !t.nested) finishKill(t);
}

void TweenManager::moveTo(TweenData& t, float target, bool silent) {
    const std::uint64_t id = t.id;
    const std::uint32_t version = t.version;
    auto alive = [&] { return stillAlive(t, id) && t.version == version; };
    const float d = t.duration;
    const int loops = t.loopCount();
    const float full = t.fullDuration();
    target = std::clamp(target, 0.0f, full);
    // Snapping to the exact ends absorbs float drift: with a full length of 2, a target of 1.99995
    // becomes 2, and the tween completes in this frame.
    if (target > full - kTimeEpsilon) target = full;
    if (target < kTimeEpsilon) target = 0;
    float pos = t.elapsed;
    if (target > pos) {
        // The move is cut at pass boundaries so that each pass crossed renders its end and fires
        // its callbacks. With a duration of 1 and 3 loops, going from 0.8 to 2.3 stops at 1, 2 and
        // 2.3.
        for (;;) {
            int pass = static_cast<int>(std::floor(pos / d));
            float passBegin = static_cast<float>(pass) * d;
            bool passStart = pos <= passBegin;
            bool restarts = t.loopType != LoopType::Yoyo;
            if (passStart && pass > 0 && restarts && t.kind == TweenKind::Sequence) {
                // A repeating sequence begins each later pass with its children back at the start.
                // A yoyo sequence skips this, as it continues from where it turned.
                snapChildren(t, false);
                t.sequenceTime = 0;
            }
            float passEnd = passBegin + d;
            float stop = target > passEnd - kTimeEpsilon ? passEnd : target;
            // A yoyo turn is not passed on as a pass start, because sequence callbacks at the
            // turning point fired when the previous pass reached it.
            renderPass(t, pass, (stop - passBegin) * t.inverseDuration, silent, passStart && (pass == 0 || restarts));
            if (!alive()) return;
            t.elapsed = stop;
            // True only for the last piece of the move, so onUpdate fires once per move however
            // many passes it crosses.
            if (!silent && target - stop < kTimeEpsilon) {
                fire(t, &detail::TweenCallbacks::onUpdate);
                if (!alive()) return;
            }
            if (stop < passEnd) return;
            t.completedLoops = pass + 1;
            if (!silent) {
                fire(t, &detail::TweenCallbacks::call);
                if (!alive()) return;
                fire(t, &detail::TweenCallbacks::onStepComplete);
                if (!alive()) return;
            }
            if (loops > 0 && pass + 1 >= loops) {
                t.complete = true;
                t.playing = false;
                finish(t, silent);
                return;
            }
            pos = stop;
            // Ending exactly on a boundary leaves the next pass for the next frame, instead of
            // starting it with an empty move.
            if (target - stop < kTimeEpsilon) return;
        }
    } else if (target < pos) {
        t.complete = false;
        for (;;) {
            // Going back, a boundary belongs to the pass before it: with a duration of 1, position
            // 2 is the end of pass 1, while 2.3 lies in pass 2.
            int pass = std::max(0, static_cast<int>(std::ceil(pos / d)) - 1);
            float passBegin = static_cast<float>(pass) * d;
            float stop = target < passBegin + kTimeEpsilon ? passBegin : target;
            renderPass(t, pass, (stop - passBegin) * t.inverseDuration, silent, false);
            if (!alive()) return;
            t.elapsed = stop;
            if (!silent && stop - target < kTimeEpsilon) {
                fire(t, &detail::TweenCallbacks::onUpdate);
                if (!alive()) return;
            }
            if (stop > passBegin) return;
            t.completedLoops = pass;
            if (!silent) {
                fire(t, &detail::TweenCallbacks::onStepComplete);
                if (!alive()) return;
            }
            // Reaching the very start only stops the tween. It is not killed, so it can be played
            // forwards again.
            if (pass == 0) {
                t.playing = false;
                return;
            }
            if (t.loopType != LoopType::Yoyo && t.kind == TweenKind::Sequence) {
                // Entering an earlier pass from behind needs the children at their end, so that
                // the next piece has something to rewind.
                snapChildren(t, true);
                t.sequenceTime = t.duration;
            }
            pos = stop;
            if (stop - target < kTimeEpsilon) return;
        }
    }
}

}  // namespace engine
