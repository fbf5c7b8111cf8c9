#pragma once
// Handles to running tweens and sequences: settings, control and callbacks. A handle is safe to
// keep after its tween died; every call on a dead tween does nothing (queries answer "inactive").
//
// Callback rules:
// - onStart: once, when the tween first runs after its delay (again after restart()).
// - onPlay: on the first frame it moves after being created, played from a pause or restarted
//   (after onStart when both fire).
// - onUpdate: after every frame in which it moved, in either direction.
// - onStepComplete: each time a pass ends. Forwards, a pass ends at the end of each loop; in yoyo
//   every pass, out or back, is one loop. Backwards, a pass ends at each loop start crossed,
//   including the very start, where a backwards tween stops (paused, not killed).
// - onComplete: once all loops have played forwards (never while playing backwards); complete()
//   also fires it. Then an auto-kill tween is killed.
// - onKill: when the tween is killed, by kill(), auto-kill, kill by target or id, or because its
//   target object was destroyed. kill(true) first completes the tween (onComplete, then onKill).
// - Tweens inside a sequence fire their own callbacks as the sequence moves over them; moving
//   backwards over a nested tween fires its backwards callbacks.
// - goTo(), restart() and complete() move silently: callbacks between the old and the new place
//   (nested ones too) do not fire.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;

// How loops repeat.
enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop goes on from where the last ended, by the same change
};

// Which step of the frame moves the tween: after the components' update, after their late update,
// or after their fixed update (by the fixed step, whose count follows the time scale).
enum class UpdateType { Normal, Late, Fixed };

// How a rotation tween reads its end value.
enum class RotateMode {
    Fast,           // to the end angles by the shortest way on each axis
    FastBeyond360,  // to the end angles as given (720 turns twice)
    WorldAxisAdd,   // adds the angles about the world axes
    LocalAxisAdd,   // adds the angles about the object's own axes
};

// Curve through the points of a path.
enum class PathType {
    Linear,       // straight segments
    CatmullRom,   // a smooth curve through every point
    CubicBezier,  // points in threes: segment end, then its two control points
};

namespace detail {
struct TweenData;
}

class Sequence;

// A weak, generation-checked handle to a tween, a sequence or a delayed call.
class Tween {
public:
    Tween() = default;

    // True until the tween is killed.
    bool isActive() const;
    explicit operator bool() const { return isActive(); }
    bool isPlaying() const;
    bool isComplete() const;
    bool isBackwards() const;
    // Seconds played, without the delay; with loops, over all loops played so far.
    float elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (-1 for endless loops).
    float duration(bool includeLoops = true) const;
    int completedLoops() const;

    // Settings; each returns the handle for chaining.
    Tween& setEase(Ease ease);
    Tween& setEase(const AnimationCurve& curve);
    Tween& setDelay(float seconds);
    // Loop count: -1 endless, 0 and 1 once.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // unscaled: runs on unscaled time, so time scale 0 does not stop it.
    Tween& setUpdate(UpdateType type, bool unscaled = false);
    Tween& setUpdate(bool unscaled) { return setUpdate(UpdateType::Normal, unscaled); }
    // An auto-kill tween (the default) is killed when it completes; otherwise it stays for reuse.
    Tween& setAutoKill(bool autoKill);
    // Ties the tween to an object: killed, before it touches anything, once the object is destroyed.
    Tween& setTarget(const Object* target);
    Tween& setId(std::string id);
    // Speed of this tween alone (2 plays twice as fast).
    Tween& setTimeScale(float scale);
    // The end value counts from the start value (end = start + given end).
    Tween& setRelative(bool relative = true);
    // Values are rounded to whole numbers.
    Tween& setSnapping(bool snapping = true);
    // Turns the tween around: from the given end value (set at once) to the current value. For value
    // tweens, moves, scales and rotations.
    Tween& from();
    // An explicit start value instead of the value read when the tween starts. The type must be the
    // tween's value type; otherwise nothing changes.
    template <class T>
    Tween& startAt(T value);

    Tween& onStart(std::function<void()> fn);
    Tween& onPlay(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onStepComplete(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);
    Tween& onKill(std::function<void()> fn);

    // Control.
    void play();
    void pause();
    // Back to the start (values at their start), then playing forwards; with the delay again unless told not to.
    void restart(bool includeDelay = true);
    // Jumps to the end of the last loop (of the current one when endless) and fires onComplete.
    void complete();
    void kill(bool complete = false);
    // Plays forwards or backwards from wherever it stands.
    void playForward();
    void playBackwards();
    // Moves to a time (seconds over all loops, without delay) and pauses or plays there.
    void goTo(float seconds, bool andPlay = false);

    bool operator==(const Tween& o) const { return id_ == o.id_; }

protected:
    friend class Sequence;
    friend class TweenManager;
    Tween(std::uint32_t slot, std::uint64_t id) : slot_(slot), id_(id) {}
    detail::TweenData* data() const;
    void setStartValue(const void* value, const void* type);

    std::uint32_t slot_ = 0;
    std::uint64_t id_ = 0;
};

// A timeline of tweens, intervals and callbacks, itself a tween. Nested tweens keep their own eases,
// delays and loops (endless loops count as one inside a sequence). A tween can be placed in one
// sequence only, before the sequence starts; placing it takes it out of the manager's own updates.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& append(Tween tween);
    // At the start of the item added last (at 0 when it is the first).
    Sequence& join(Tween tween);
    // At a time from the sequence start.
    Sequence& insert(float atSeconds, Tween tween);
    // At 0, moving everything else later by its length.
    Sequence& prepend(Tween tween);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float atSeconds, std::function<void()> fn);

    // Callbacks placed in a sequence fire whenever the playhead reaches them, in either direction.

private:
    friend class TweenManager;
    Sequence(std::uint32_t slot, std::uint64_t id) : Tween(slot, id) {}
    void place(float at, Tween tween, bool prepend);
};

}  // namespace engine

#include "engine/tween/tween_inl.h"
