/*
 * Drives coroutines step by step: start() runs a routine at once up to its first wait, settle()
 * records what that wait needs, and the three frame-point methods resume entries whose wait is
 * met. A routine that waits on another forms a stack of coroutine frames, and advance() resumes
 * the innermost one. Stopping just sets a flag; cleanup() destroys the frames later, once no
 * routine is executing. Delayed calls have a list of their own, walked after the routines.
 */
#include "engine/core/routine_runner.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_) destroyStack(*e);
}

void RoutineRunner::destroyStack(Entry& e) {
    // Innermost first, since a child routine may hold references to locals in the frame of the one
    // waiting on it.
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
}

RoutineHandle RoutineRunner::start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->ownerHandle = Handle<Component>(owner);
    e->stack.push_back(routine.release());
    Entry& ref = *e;
    // Entries live on the heap, so ref stays valid when the routine starts others and entries_
    // grows during advance().
    entries_.push_back(std::move(e));
    advance(ref);
    return RoutineHandle{ref.id};
}

void RoutineRunner::advance(Entry& e) {
    // A destroyed owner's routines end at once, before the end of the frame takes the owner away.
    if (!e.ownerHandle) {
        e.stopped = true;
        return;
    }
    e.running = true;
    // While depth_ is above 0, cleanup() returns at once, so a routine that stops itself or
    // another doesn't destroy a frame that is still executing.
    ++depth_;
    while (!e.stopped && !e.stack.empty()) {
        Frame top = e.stack.back();
        top.resume();
        if (e.stopped) break;
        auto& p = top.promise();
        if (top.done()) {
            if (p.error) {
                try {
                    std::rethrow_exception(p.error);
                } catch (const std::exception& ex) {
                    Log::error(std::string(e.ownerHandle ? e.owner->name() : std::string("routine")) +
                               ": exception in routine: " + ex.what());
                } catch (...) {
                    Log::error("exception in routine");
                }
                // An exception ends the whole stack: outer routines aren't resumed and don't see
                // it, and cleanup() destroys their frames.
                e.stopped = true;
                break;
            }
            top.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) e.stopped = true;
            continue;
        }
        if (p.child) {
            e.stack.push_back(p.child);
            // The stack owns the child's frame from here; clearing the field keeps it from being
            // pushed again at the parent's next wait.
            p.child = {};
            continue;
        }
        settle(e);
        break;
    }
    --depth_;
    e.running = false;
}

void RoutineRunner::settle(Entry& e) {
    const Wait& w = e.stack.back().promise().wait;
    auto& t = internal::hooks(engine_).timeState();
    e.kind = w.kind();
    e.predicate = nullptr;
    switch (w.kind()) {
    case Wait::Kind::NextFrame: e.stamp = t.frameCount; break;
    case Wait::Kind::EndOfFrame: e.stamp = endPasses_; break;
    case Wait::Kind::FixedStep: e.stamp = fixedPasses_; break;
    case Wait::Kind::Seconds:
        // The stamp makes even a zero-second wait last until a later frame, since afterUpdate()
        // skips entries stamped with the current one.
        e.stamp = t.frameCount;
        e.target = static_cast<double>(t.time) + w.secondsValue();
        break;
    case Wait::Kind::RealSeconds:
        e.stamp = t.frameCount;
        e.target = static_cast<double>(t.unscaledTime) + w.secondsValue();
        break;
    case Wait::Kind::Until:
        e.stamp = t.frameCount;
        e.predicate = w.predicate();
        break;
    }
}

void RoutineRunner::stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id) e->stopped = true;
    cleanup();
}

void RoutineRunner::stopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->stopped = true;
    cleanup();
}

void RoutineRunner::afterFixedStep() {
    // Counting first separates old waits from new: after 4 passes, a wait stamped 4 is met when
    // the counter becomes 5, while one begun during this pass is stamped 5 and holds until the
    // next.
    ++fixedPasses_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && !e.running && e.kind == Wait::Kind::FixedStep && e.stamp < fixedPasses_) advance(e);
    }
    cleanup();
}

void RoutineRunner::afterUpdate() {
    auto& t = internal::hooks(engine_).timeState();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->stopped || e->running || e->stamp >= t.frameCount) continue;
        bool go = false;
        switch (e->kind) {
        case Wait::Kind::NextFrame: go = true; break;
        // The tolerance lets a wait end in the frame that reaches its target even when float time
        // falls just short of it.
        case Wait::Kind::Seconds: go = static_cast<double>(t.time) >= e->target - 1e-6; break;
        case Wait::Kind::RealSeconds: go = static_cast<double>(t.unscaledTime) >= e->target - 1e-6; break;
        case Wait::Kind::Until:
            try {
                go = !e->predicate || e->predicate();
            } catch (const std::exception& ex) {
                Log::error(std::string("exception in routine wait: ") + ex.what());
                e->stopped = true;
            }
            break;
        default: break;
        }
        if (go && !e->stopped) advance(*e);
    }
    // Delayed calls run after the routines.
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        Invoke* v = invokes_[i].get();
        if (v->cancelled) continue;
        if (!v->owner) { v->cancelled = true; continue; }
        if (v->frame >= t.frameCount || static_cast<double>(t.time) < v->at - 1e-6) continue;
        // A repeating call moves on from its due time, not from now, so it catches up at one call
        // per frame: due at 1.0 with rate 0.5 and run at 1.7, it is next due at 1.5 and runs again
        // the frame after. A single call is marked before it runs, so isInvoking() is already
        // false inside it.
        if (v->rate > 0) v->at += v->rate;
        else v->cancelled = true;
        auto call = v->call;
        Engine::guarded(v->owner.get(), "delayed call", call);
    }
    std::erase_if(invokes_, [](const std::unique_ptr<Invoke>& v) { return v->cancelled; });
    cleanup();
}

void RoutineRunner::endOfFrame() {
    ++endPasses_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && !e.running && e.kind == Wait::Kind::EndOfFrame && e.stamp < endPasses_) advance(e);
    }
    cleanup();
}

void RoutineRunner::cleanup() {
    if (depth_ > 0) return;
    for (auto& e : entries_)
        if (e->stopped && !e->running) destroyStack(*e);
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

std::size_t RoutineRunner::activeCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const std::unique_ptr<Entry>& e) { return !e->stopped; }));
}

void RoutineRunner::invoke(Component* owner, const std::string& name, float delay, float rate,
                           std::function<void()> call) {
    auto v = std::make_unique<Invoke>();
    v->owner = Handle<Component>(owner);
    v->ownerRaw = owner;
    v->name = name;
    v->at = static_cast<double>(internal::hooks(engine_).timeState().time) + std::max(0.0f, delay);
    v->rate = rate;
    v->frame = internal::hooks(engine_).timeState().frameCount;
    v->call = std::move(call);
    invokes_.push_back(std::move(v));
}

void RoutineRunner::cancelInvoke(const Component* owner, const std::string* name) {
    // Matches are marked here and removed in afterUpdate(), so a delayed call may cancel itself or
    // others while the list is being walked.
    for (auto& v : invokes_)
        if (v->ownerRaw == owner && (!name || v->name == *name)) v->cancelled = true;
}

bool RoutineRunner::isInvoking(const Component* owner, const std::string* name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const std::unique_ptr<Invoke>& v) {
        return !v->cancelled && v->ownerRaw == owner && (!name || v->name == *name);
    });
}

}  // namespace engine
