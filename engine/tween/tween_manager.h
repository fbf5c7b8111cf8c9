#pragma once
// The engine's tween manager: pooled storage of every tween of a run, stepped by the frame loop
// (normal, late and fixed steps). Reached through the handles and the tweens:: functions.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_tween.h"

namespace engine {

namespace detail {

enum class TweenKind { Tweener, Sequence, DelayedCall };

struct SequenceItem {
    std::uint32_t slot;
    std::uint64_t id;
    float start;  // seconds from the sequence start
};

struct SequenceCallback {
    float at;
    std::function<void()> fn;
};

// The less used parts of a tween (callbacks, a keyframed ease), made when the first is set.
struct TweenCallbacks {
    std::function<void()> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;
    std::function<void()> call;  // a delayed call's action
    std::unique_ptr<const AnimationCurve> curve;
    using Slot = std::function<void()> TweenCallbacks::*;
    // Bumped by each set of a callback, so one that replaces or clears itself while it runs is noticed.
    std::array<std::uint32_t, 7> edits{};
    static std::size_t kindOf(Slot which) {
        constexpr Slot kinds[] = {&TweenCallbacks::onStart,    &TweenCallbacks::onPlay,
                                  &TweenCallbacks::onUpdate,   &TweenCallbacks::onStepComplete,
                                  &TweenCallbacks::onComplete, &TweenCallbacks::onKill,
                                  &TweenCallbacks::call};
        std::size_t i = 0;
        while (i + 1 < std::size(kinds) && kinds[i] != which) ++i;
        return i;
    }
};

// One tween. The fields a running tween reads every frame come first and its value right after
// them, so a frame's step reads two adjacent cache lines.
struct alignas(64) TweenData {
    TweenData() = default;
    ~TweenData() { destroyValue(); }
    TweenData(const TweenData&) = delete;
    TweenData& operator=(const TweenData&) = delete;

    std::uint64_t id = 0;  // 0: the slot is free
    TweenValue* value = nullptr;  // in valueStorage when it fits, else owned on the heap
    std::unique_ptr<TweenCallbacks> callbacks;
    float elapsed = 0;    // over all loops, without delay
    float delayLeft = 0;  // of the delay, before the first start
    float duration = 0;
    float inverseDuration = 0;  // saves a division per frame
    float timeScale = 1;
    TweenKind kind = TweenKind::Tweener;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    UpdateType updateType = UpdateType::Normal;
    bool unscaled : 1 = false;
    bool hasTarget : 1 = false;
    bool playing : 1 = false;
    bool backwards : 1 = false;
    bool started : 1 = false;  // onStart fired
    bool complete : 1 = false;
    bool killed : 1 = false;
    bool nested : 1 = false;   // driven by a sequence
    bool locked : 1 = false;   // a sequence that has started takes no more items
    bool playDue : 1 = false;  // onPlay fires on the next frame it moves
    bool autoKill : 1 = true;
    bool hasCurve : 1 = false;

    // Every plain value kind fits here; larger kinds live on the heap.
    static constexpr std::size_t kValueStorage = 136;
    alignas(8) std::byte valueStorage[kValueStorage];

    // Read only now and then.
    int loops = 1;  // -1 endless
    std::uint32_t version = 0;  // bumped by every control call, so a moving tween notices
    std::uint32_t self = 0;
    int completedLoops = 0;
    float delay = 0;
    Handle<Object> target;
    std::string stringId;

    // Sequences.
    std::vector<SequenceItem> items;
    std::vector<SequenceCallback> sequenceCallbacks;
    float lastStart = 0;     // where join() places the next item
    float sequenceTime = 0;  // the eased time the children were last moved to

    // Loops played: -1 endless; inside a sequence endless counts once.
    int loopCount() const { return loops < 0 ? (nested ? 1 : -1) : (loops == 0 ? 1 : loops); }
    // Length over all loops; infinity when endless.
    float fullDuration() const;
    // Length inside a sequence, with the delay.
    float span() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loopCount()); }
    void setValue(std::unique_ptr<TweenValue> v) {
        destroyValue();
        if (!v) return;
        if (v->size() <= kValueStorage) value = v->moveInto(valueStorage);
        else value = v.release();
    }
    void destroyValue() {
        if (!value) return;
        if (reinterpret_cast<std::byte*>(value) == valueStorage) value->~TweenValue();
        else delete value;
        value = nullptr;
    }
    void setDuration(float d) {
        duration = d > 0 ? d : 0;
        inverseDuration = duration > 0 ? 1 / duration : 0;
    }
    TweenCallbacks& ensureCallbacks() {
        if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
        return *callbacks;
    }
    void setCallback(std::function<void()> TweenCallbacks::*which, std::function<void()> fn) {
        TweenCallbacks& c = ensureCallbacks();
        c.*which = std::move(fn);
        ++c.edits[TweenCallbacks::kindOf(which)];
    }
};

}  // namespace detail

class TweenManager {
public:
    // The manager of the running engine (made, with its frame steps, on first use).
    static TweenManager& current();
    // Null when no engine runs.
    static TweenManager* currentOrNull();

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Tween makeTweener(std::unique_ptr<detail::TweenValue> value, float duration);
    Sequence makeSequence();
    Tween makeDelayedCall(float delay, std::function<void()> call, bool unscaled);

    detail::TweenData* find(std::uint32_t slot, std::uint64_t id);
    int killTarget(const Object* target, bool complete);
    int killId(std::string_view id, bool complete);
    void killAll(bool complete);
    bool hasTweens(const Object* target);
    // Tweens alive, nested ones included.
    int activeCount() const;
    bool defaultAutoPlay = true;

    // Control, used by the handles.
    void play(detail::TweenData& t);
    void pause(detail::TweenData& t) { t.playing = false; }
    void restart(detail::TweenData& t, bool includeDelay);
    void complete(detail::TweenData& t);
    void kill(detail::TweenData& t, bool complete);
    void playForward(detail::TweenData& t);
    void playBackwards(detail::TweenData& t);
    void goTo(detail::TweenData& t, float seconds, bool andPlay);
    void addToSequence(detail::TweenData& seq, float at, Tween tween, bool prepend);

    // One frame of the tweens of an update type.
    void update(UpdateType type, float scaledDelta, float unscaledDelta);

private:
    static constexpr std::uint32_t kBlock = 256;
    detail::TweenData& slot(std::uint32_t index) { return blocks_[index / kBlock][index % kBlock]; }
    const detail::TweenData& slot(std::uint32_t index) const { return blocks_[index / kBlock][index % kBlock]; }
    std::uint32_t allocate();
    void release(std::uint32_t index);
    void sweep();

    bool targetGone(const detail::TweenData& t) const { return t.hasTarget && !t.target; }
    // A control call on a tween whose target died kills it instead of writing to the target.
    bool killIfTargetGone(detail::TweenData& t);
    // Moves a top-level tween by a frame's delta (after its delay).
    void advance(detail::TweenData& t, float dt);
    // Moves the playhead to a total elapsed time, firing the callbacks passed (unless silent).
    void moveTo(detail::TweenData& t, float target, bool silent);
    // Renders one pass from one position to another (both within 0..duration).
    void renderPass(detail::TweenData& t, int pass, float progress, bool silent, bool passStart);
    void renderSequence(detail::TweenData& seq, float toTime, bool silent, bool passStart);
    void completeZeroLength(detail::TweenData& t, bool silent);
    // After a forward pass that ended all loops.
    void finish(detail::TweenData& t, bool silent);
    // Puts a sequence's children at its start or end without callbacks.
    void snapChildren(detail::TweenData& seq, bool toEnd);
    void startIfNeeded(detail::TweenData& t, bool silent);
    float easedProgress(const detail::TweenData& t, float pos) const;
    void finishKill(detail::TweenData& t);
    // Most tweens have no callbacks: the test stays inline in the frame loop.
    void fire(detail::TweenData& t, std::function<void()> detail::TweenCallbacks::*which) {
        if (t.callbacks && (*t.callbacks).*which) runCallback(t, which);
    }
    void runCallback(detail::TweenData& t, std::function<void()> detail::TweenCallbacks::*which);
    void invoke(detail::TweenData& t, const std::function<void()>& fn);
    bool stillAlive(const detail::TweenData& t, std::uint64_t id) const { return t.id == id && !t.killed; }

    std::vector<std::unique_ptr<detail::TweenData[]>> blocks_;
    std::vector<std::uint32_t> free_;
    std::vector<detail::TweenData*> active_;  // top-level tweens in creation order (slots never move)
    std::vector<std::uint32_t> toRelease_;  // killed; freed once no callback can be running in them
    std::uint32_t used_ = 0;
    int live_ = 0;
    int updating_ = 0;
};

}  // namespace engine
