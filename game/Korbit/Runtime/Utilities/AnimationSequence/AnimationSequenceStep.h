/*
 * Defines the steps as layers, each filling in part of the work of the one above. The action layer
 * finds the object and hands the finished tween to the shared settings for placing; the value
 * layer works out start, end and duration; the leaf classes say which property is read and written
 * and how distance is measured. Steps have to be added in playing order, since building a tween
 * also moves the object to its end value and the next step reads its start from there.
 */
#pragma once
// The steps of an AnimationSequence: callbacks, intervals and tweens of a canvas group, a graphic,
// a rectangle transform or a transform, each read from the object's value at build time.

#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "Korbit/Runtime/Utilities/AnimationSequence/AnimationSequence.h"
#include "Korbit/Runtime/Utilities/AnimationSequence/TweenStep.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Korbit {

// Steps must be owned by a shared_ptr: tweens and callbacks take shared or weak pointers from the
// step itself, and shared_from_this throws on a step that has no such owner.
class AnimationSequenceStep : public std::enable_shared_from_this<AnimationSequenceStep> {
public:
    using AddType = framework::StepAddType;
    virtual ~AnimationSequenceStep() = default;
    virtual std::string displayName() const = 0;
    // May change the scene at once, not only when the sequence plays, because tween steps leave
    // their object at the end value.
    virtual void AddToSequence(AnimationSequence& animationSequence) = 0;
    // Fields of the designer's JSON form; missing keys keep their defaults.
    virtual void ReadJson(const nlohmann::json& j) = 0;

    // Every step type by its "type" tag (the class name).
    static const framework::StepTypes<AnimationSequenceStep>& Types();
};

// Acts on no object, so it leaves the values that later steps start from as they are.
class AnimationSequenceStepCallback : public AnimationSequenceStep {
public:
    bool _isInserted = false;
    // Used only when _isInserted is set; otherwise the callback goes to the end of the sequence.
    float _insertTime = 0;
    // Not part of the JSON form, so listeners have to be added in code after the step is read.
    engine::Event<> _callback;

    std::string displayName() const override { return "Callback"; }
    void AddToSequence(AnimationSequence& animationSequence) override;
    void ReadJson(const nlohmann::json& j) override;
};

class AnimationSequenceStepInterval : public AnimationSequenceStep {
public:
    float _duration = 0;

    std::string displayName() const override { return "Interval"; }
    void AddToSequence(AnimationSequence& animationSequence) override;
    void ReadJson(const nlohmann::json& j) override;
};

// A tween of a component of kind T: the sequence's own (_isSelf) or _owner.
template <class T>
class AnimationSequenceStepAction : public AnimationSequenceStep, public framework::TweenStepSettings {
public:
    bool _isSelf = true;
    // Used only when _isSelf is false. An empty handle makes Subject throw when the tween is
    // built, not when the step is read.
    engine::Handle<T> _owner;
    // Turns _duration into a speed, in units of the tweened value: a distance of 300 with
    // _duration 150 lasts 2.
    bool _isSpeedBased = false;
    engine::Handle<T> _target;
    // Takes the end value from _target and overrides both _value and _relative.
    bool _isUseTarget = false;
    // Adds _value to the start value: from 10 with _value 5 the tween ends at 15, and without this
    // flag at 5.
    bool _relative = false;

    // Placeholder for a step class that doesn't override the name; the concrete steps below do.
    std::string displayName() const override { return "ERROR!!!"; }
    // Builds the tween and leaves the object at its end value, where the next step starts.
    virtual engine::Tween GetTween(AnimationSequence&) { return {}; }
    // A zero-length tween to the object's value now.
    virtual engine::Tween GetResetTween(AnimationSequence&) { return {}; }

    // The tween is built before the sequence is touched, so a step that throws for a missing
    // object adds nothing to it.
    void AddToSequence(AnimationSequence& animationSequence) override {
        engine::Tween tween = GetTween(animationSequence);
        Apply(animationSequence.sequence(), tween);
    }
    // The _owner and _target handles are not read here; whoever loads the step must assign them.
    void ReadJson(const nlohmann::json& j) override {
        framework::step_json::Read(j, *this);
        framework::step_json::Read(j, "_isSelf", _isSelf);
        framework::step_json::Read(j, "_isSpeedBased", _isSpeedBased);
        framework::step_json::Read(j, "_isUseTarget", _isUseTarget);
        framework::step_json::Read(j, "_relative", _relative);
    }
    // Editor commands of the step list.
    void ToggleSelf1() { _isSelf = !_isSelf; }
    void ToggleSelf2() { _isSelf = !_isSelf; }

protected:
    // The object acted on; a missing one is a configuration error of the scene.
    T& Subject(AnimationSequence& animationSequence) const {
        // Looked up anew on each call, so changing _isSelf or _owner affects the next build but
        // not tweens already made.
        T* subject = _isSelf ? Own(animationSequence) : _owner.get();
        if (!subject) throw engine::NullReferenceError("Animation step " + displayName() + " has no object to act on");
        return *subject;
    }
    // Gives "[Self] Fade", "Panel Fade" for an owner named Panel, or "[None] Fade" without one. It
    // must accept a missing owner, because Subject calls displayName for its error text in just
    // that case.
    std::string SubjectName(const char* kind) const {
        if (_isSelf) return std::string("[Self] ") + kind;
        T* owner = _owner.get();
        return (owner ? owner->gameObject()->name() : std::string("[None]")) + " " + kind;
    }

private:
    // Chosen at compile time by exact type: three kinds use the sequence's own accessors, and
    // another T is looked up as a component on each call.
    static T* Own(AnimationSequence& s) {
        if constexpr (std::is_same_v<T, engine::RectTransform>) return s.rectTransform();
        else if constexpr (std::is_same_v<T, engine::Graphic>) return s.graphic();
        else if constexpr (std::is_same_v<T, engine::Transform>) return s.transformCached();
        else return s.template getComponent<T>();
    }
};

// An action step whose tween runs one value V of the object from its value at build time.
template <class T, class V>
class AnimationSequenceStepValue : public AnimationSequenceStepAction<T> {
public:
    // The end value, or the offset from the start when _relative is set.
    V _value{};

    // The order matters: the start is read before anything moves, and the end is written only
    // after the tween is made. So if one step fades alpha from 1 to 0, a following relative step
    // of 0.5 starts at 0 and ends at 0.5.
    engine::Tween GetTween(AnimationSequence& animationSequence) override {
        T& subject = this->Subject(animationSequence);
        const V start = Read(subject);
        const V end = EndValue(start);
        // A speed of zero or less gives a duration of 0, so the value jumps to its end.
        const float duration =
            this->_isSpeedBased ? framework::SpeedBasedDuration(Distance(start, end), this->_duration) : this->_duration;
        engine::Tween tween = Make(subject, start, end, duration).setTarget(&subject);
        Write(subject, end);
        return tween;
    }
    // Start and end are the same value, so the object isn't moved here and _value plays no part.
    // The step's ease, loops and placement are not applied either, as these come from Apply.
    engine::Tween GetResetTween(AnimationSequence& animationSequence) override {
        T& subject = this->Subject(animationSequence);
        const V now = Read(subject);
        return Make(subject, now, now, 0).setTarget(&subject);
    }

protected:
    // Also called on the target object to get the end value, so it must depend on nothing but the
    // object passed in.
    virtual V Read(const T& subject) const = 0;
    // Must set the same property, in the same units, that Read returns, since what Read gives is
    // later written back through here.
    virtual void Write(T& subject, V value) const = 0;
    // How far the value travels from start to end, for speed-based steps.
    virtual float Distance(V start, V end) const = 0;
    // Steps for which the engine has a tween with extra options, such as snapping, override this;
    // the others run through their own Read and Write.
    virtual engine::Tween Make(T& subject, V start, V end, float duration) const {
        // The step stays alive as long as its tween reads and writes through it.
        auto keep = this->shared_from_this();
        // The start is set explicitly because the object already stands at its end value when the
        // tween plays; read at that point, start and end would be equal. The subject is captured
        // by reference and must outlive the tween.
        return engine::tweens::to<V>([keep, &subject, this] { return Read(subject); },
                                     [keep, &subject, this](V v) { Write(subject, v); }, end, duration)
            .startAt(start);
    }
    // The target is read once, at build time, so the tween doesn't follow a target that moves
    // later.
    V EndValue(V start) const {
        if (this->_isUseTarget) {
            T* target = this->_target.get();
            if (!target) throw engine::NullReferenceError("Animation step " + this->displayName() + " has no target object");
            return Read(*target);
        }
        return this->_relative ? start + _value : _value;
    }
};

class AnimationSequenceStepCanvasGroup : public AnimationSequenceStepValue<engine::CanvasGroup, float> {
public:
    std::string displayName() const override { return SubjectName("Fade"); }
    void ReadJson(const nlohmann::json& j) override;

protected:
    float Read(const engine::CanvasGroup& g) const override { return g.alpha(); }
    void Write(engine::CanvasGroup& g, float a) const override { g.setAlpha(a); }
    float Distance(float a, float b) const override;
};

class AnimationSequenceStepGraphicColor : public AnimationSequenceStepValue<engine::Graphic, engine::Color> {
public:
    std::string displayName() const override { return SubjectName("Color"); }
    void ReadJson(const nlohmann::json& j) override;

protected:
    engine::Color Read(const engine::Graphic& g) const override { return g.color(); }
    void Write(engine::Graphic& g, engine::Color c) const override { g.setColor(c); }
    // Straight-line distance over r, g, b and a.
    float Distance(engine::Color a, engine::Color b) const override;
};

// Still abstract: it adds only the reading of _value, as a Vec3 that may be given with two
// numbers, z then being 0.
class AnimationSequenceStepRectTransform : public AnimationSequenceStepValue<engine::RectTransform, engine::Vec3> {
public:
    void ReadJson(const nlohmann::json& j) override;
};

// Carries a two-dimensional position in the Vec3 of its base class; z is dropped when the position
// is written and when distance is measured.
class AnimationSequenceStepRectTransformAnchorPos : public AnimationSequenceStepRectTransform {
public:
    // Affects only the running tween; the end value written at build time is not snapped.
    bool _snapping = false;
    std::string displayName() const override { return SubjectName("Anchor Pos"); }
    void ReadJson(const nlohmann::json& j) override;

protected:
    engine::Vec3 Read(const engine::RectTransform& r) const override { return r.anchoredPosition(); }
    void Write(engine::RectTransform& r, engine::Vec3 v) const override { r.setAnchoredPosition(v); }
    // Counts x and y only: from the origin to (3, 4, 100) is 5, so a z in the JSON doesn't stretch
    // a speed-based step.
    float Distance(engine::Vec3 a, engine::Vec3 b) const override { return engine::Vec2::distance(a, b); }
    engine::Tween Make(engine::RectTransform& r, engine::Vec3 start, engine::Vec3 end, float duration) const override;
};

class AnimationSequenceStepRectTransformAnchorPos3D : public AnimationSequenceStepRectTransform {
public:
    bool _snapping = false;
    std::string displayName() const override { return SubjectName("Anchor Pos 3D"); }
    void ReadJson(const nlohmann::json& j) override;

protected:
    engine::Vec3 Read(const engine::RectTransform& r) const override { return r.anchoredPosition3D(); }
    void Write(engine::RectTransform& r, engine::Vec3 v) const override { r.setAnchoredPosition3D(v); }
    // Here z counts: from the origin to (2, 3, 6) is 7.
    float Distance(engine::Vec3 a, engine::Vec3 b) const override { return engine::Vec3::distance(a, b); }
    engine::Tween Make(engine::RectTransform& r, engine::Vec3 start, engine::Vec3 end, float duration) const override;
};

class AnimationSequenceStepTransform : public AnimationSequenceStepValue<engine::Transform, engine::Vec3> {
public:
    void ReadJson(const nlohmann::json& j) override;
};

// Moves in the parent's space, so _value is a local position or a local offset.
class AnimationSequenceStepTransformMove : public AnimationSequenceStepTransform {
public:
    bool _snapping = false;
    std::string displayName() const override { return SubjectName("Move"); }
    void ReadJson(const nlohmann::json& j) override;

protected:
    engine::Vec3 Read(const engine::Transform& t) const override { return t.localPosition(); }
    void Write(engine::Transform& t, engine::Vec3 v) const override { t.setLocalPosition(v); }
    float Distance(engine::Vec3 a, engine::Vec3 b) const override { return engine::Vec3::distance(a, b); }
    engine::Tween Make(engine::Transform& t, engine::Vec3 start, engine::Vec3 end, float duration) const override;
};

// Values are Euler angles in degrees. It keeps the inherited Make but replaces GetTween, since the
// mode decides both the path and what _value means: an end angle, or in the add modes an amount to
// turn.
class AnimationSequenceStepTransformRotate : public AnimationSequenceStepTransform {
public:
    engine::RotateMode _rotateMode = engine::RotateMode::Fast;
    std::string displayName() const override { return SubjectName("Rotate"); }
    void ReadJson(const nlohmann::json& j) override;
    engine::Tween GetTween(AnimationSequence& animationSequence) override;

protected:
    engine::Vec3 Read(const engine::Transform& t) const override { return t.localEulerAngles(); }
    void Write(engine::Transform& t, engine::Vec3 v) const override { t.setLocalEulerAngles(v); }
    // The angle turned: per axis the way the mode turns, over the three axes together.
    float Distance(engine::Vec3 a, engine::Vec3 b) const override;
};

// Needs no fields or tween of its own: the inherited ReadJson and the generic Make are enough.
class AnimationSequenceStepTransformScale : public AnimationSequenceStepTransform {
public:
    std::string displayName() const override { return SubjectName("Scale"); }

protected:
    engine::Vec3 Read(const engine::Transform& t) const override { return t.localScale(); }
    void Write(engine::Transform& t, engine::Vec3 v) const override { t.setLocalScale(v); }
    // Measured over three axes together, so growing evenly from 1 to 2 is a distance of about
    // 1.73, not 1.
    float Distance(engine::Vec3 a, engine::Vec3 b) const override { return engine::Vec3::distance(a, b); }
};

}  // namespace Korbit
