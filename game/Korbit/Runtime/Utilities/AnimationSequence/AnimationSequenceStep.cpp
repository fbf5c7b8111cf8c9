/*
 * Loads the concrete steps from designer JSON and turns each into a tween, callback or pause on
 * the sequence. The type table maps a tag to a class, whose ReadJson fills the fields; steps that
 * act on an object let their base class read the shared settings first. Building then goes through
 * AddToSequence, which for those steps calls GetTween and, inside it, the Make overrides here.
 * Rotation replaces GetTween as a whole, because its add modes turn by an amount and have no end
 * angle to run to.
 */
#include "Korbit/Runtime/Utilities/AnimationSequence/AnimationSequenceStep.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Korbit {

namespace sj = framework::step_json;
using engine::Tween;
using engine::Vec3;

// The table is built on the first call and shared afterwards. A new concrete step needs an entry
// here under the tag its JSON uses; the intermediate rectangle and transform classes are left out
// because they are still abstract.
const framework::StepTypes<AnimationSequenceStep>& AnimationSequenceStep::Types() {
    using T = framework::StepTypes<AnimationSequenceStep>;
    static const T types({
        T::Of<AnimationSequenceStepCallback>("AnimationSequenceStepCallback"),
        T::Of<AnimationSequenceStepInterval>("AnimationSequenceStepInterval"),
        T::Of<AnimationSequenceStepCanvasGroup>("AnimationSequenceStepCanvasGroup"),
        T::Of<AnimationSequenceStepGraphicColor>("AnimationSequenceStepGraphicColor"),
        T::Of<AnimationSequenceStepRectTransformAnchorPos>("AnimationSequenceStepRectTransformAnchorPos"),
        T::Of<AnimationSequenceStepRectTransformAnchorPos3D>("AnimationSequenceStepRectTransformAnchorPos3D"),
        T::Of<AnimationSequenceStepTransformMove>("AnimationSequenceStepTransformMove"),
        T::Of<AnimationSequenceStepTransformRotate>("AnimationSequenceStepTransformRotate"),
        T::Of<AnimationSequenceStepTransformScale>("AnimationSequenceStepTransformScale"),
    });
    return types;
}

// The lambda holds the step weakly, so the sequence doesn't keep it alive, and a step that is gone
// by then is skipped silently. The step must be owned by a shared_ptr: otherwise the weak pointer
// is empty and the event never fires.
void AnimationSequenceStepCallback::AddToSequence(AnimationSequence& animationSequence) {
    std::weak_ptr<AnimationSequenceStep> self = weak_from_this();
    auto call = [self, this] {
        if (self.lock()) _callback.raise();
    };
    // An inserted callback sits at a fixed position, such as 0.5, whatever was added before it; an
    // appended one goes after everything added so far.
    if (_isInserted) animationSequence.sequence().insertCallback(_insertTime, call);
    else animationSequence.sequence().appendCallback(call);
}

void AnimationSequenceStepCallback::ReadJson(const nlohmann::json& j) {
    sj::Read(j, "_isInserted", _isInserted);
    sj::Read(j, "_insertTime", _insertTime);
}

void AnimationSequenceStepInterval::AddToSequence(AnimationSequence& animationSequence) {
    animationSequence.sequence().appendInterval(_duration);
}

void AnimationSequenceStepInterval::ReadJson(const nlohmann::json& j) { sj::Read(j, "_duration", _duration); }

void AnimationSequenceStepCanvasGroup::ReadJson(const nlohmann::json& j) {
    AnimationSequenceStepAction::ReadJson(j);
    sj::Read(j, "_value", _value);
}

float AnimationSequenceStepCanvasGroup::Distance(float a, float b) const { return std::fabs(b - a); }

void AnimationSequenceStepGraphicColor::ReadJson(const nlohmann::json& j) {
    AnimationSequenceStepAction::ReadJson(j);
    sj::Read(j, "_value", _value);
}

// Alpha weighs as much as a colour channel: at speed 1, opaque black to opaque white takes about
// 1.73, a plain fade from 1 to 0 takes 1.
float AnimationSequenceStepGraphicColor::Distance(engine::Color a, engine::Color b) const {
    engine::Color d = b - a;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}

void AnimationSequenceStepRectTransform::ReadJson(const nlohmann::json& j) {
    AnimationSequenceStepAction::ReadJson(j);
    sj::Read(j, "_value", _value);
}

void AnimationSequenceStepRectTransformAnchorPos::ReadJson(const nlohmann::json& j) {
    AnimationSequenceStepRectTransform::ReadJson(j);
    sj::Read(j, "_snapping", _snapping);
}

// The start is passed explicitly because GetTween moves the object to its end value right after
// this call. Only x and y of the start are used.
Tween AnimationSequenceStepRectTransformAnchorPos::Make(engine::RectTransform& r, Vec3 start, Vec3 end, float duration) const {
    return engine::tweens::anchorPos(&r, end, duration, _snapping).startAt(engine::Vec2(start));
}

void AnimationSequenceStepRectTransformAnchorPos3D::ReadJson(const nlohmann::json& j) {
    AnimationSequenceStepRectTransform::ReadJson(j);
    sj::Read(j, "_snapping", _snapping);
}

Tween AnimationSequenceStepRectTransformAnchorPos3D::Make(engine::RectTransform& r, Vec3 start, Vec3 end, float duration) const {
    return engine::tweens::anchorPos3D(&r, end, duration, _snapping).startAt(start);
}

void AnimationSequenceStepTransform::ReadJson(const nlohmann::json& j) {
    AnimationSequenceStepAction::ReadJson(j);
    sj::Read(j, "_value", _value);
}

void AnimationSequenceStepTransformMove::ReadJson(const nlohmann::json& j) {
    AnimationSequenceStepTransform::ReadJson(j);
    sj::Read(j, "_snapping", _snapping);
}

// Works in local space, as this step's Read and Write do; a world-space tween would not match the
// start and end they supply.
Tween AnimationSequenceStepTransformMove::Make(engine::Transform& t, Vec3 start, Vec3 end, float duration) const {
    return engine::tweens::localMove(&t, end, duration, _snapping).startAt(start);
}

void AnimationSequenceStepTransformRotate::ReadJson(const nlohmann::json& j) {
    AnimationSequenceStepTransform::ReadJson(j);
    sj::Read(j, "_rotateMode", _rotateMode);
}

// In the fast mode 350 to 10 degrees counts as 20; in the others it counts as the plain
// difference, 340.
float AnimationSequenceStepTransformRotate::Distance(Vec3 a, Vec3 b) const {
    if (_rotateMode == engine::RotateMode::Fast)
        return Vec3{engine::math::deltaAngle(a.x, b.x), engine::math::deltaAngle(a.y, b.y), engine::math::deltaAngle(a.z, b.z)}
            .length();
    return (b - a).length();
}

Tween AnimationSequenceStepTransformRotate::GetTween(AnimationSequence& animationSequence) {
    engine::Transform& t = Subject(animationSequence);
    const Vec3 start = t.localEulerAngles();
    const bool adds = _rotateMode == engine::RotateMode::WorldAxisAdd || _rotateMode == engine::RotateMode::LocalAxisAdd;
    if (!adds) {
        Vec3 end = EndValue(start);
        // Taken from the distance Distance reports, so a fast turn from 350 to 10 at speed 40
        // lasts 20 / 40 = 0.5.
        const float duration = _isSpeedBased ? framework::SpeedBasedDuration(Distance(start, end), _duration) : _duration;
        // The fast mode turns each axis the short way round, as the engine's own rotation does.
        if (_rotateMode == engine::RotateMode::Fast)
            end = start + Vec3{engine::math::deltaAngle(start.x, end.x), engine::math::deltaAngle(start.y, end.y),
                               engine::math::deltaAngle(start.z, end.z)};
        // The inherited Make runs each Euler angle in a straight line, which is why the end was
        // unwrapped above: 350 to 370 turns 20 degrees, while 350 to 10 would sweep back through
        // 340.
        Tween tween = AnimationSequenceStepValue::Make(t, start, end, duration).setTarget(&t);
        t.setLocalEulerAngles(end);
        return tween;
    }
    // The add modes turn by an amount about the world or the object's own axes.
    const Vec3 amount = _isUseTarget ? EndValue(start) - start : _value;
    // Here speed is measured on the amount itself: (0, 90, 0) at speed 45 lasts 2. Without a
    // target the amount is _value, whether or not _relative is set.
    const float duration = _isSpeedBased ? framework::SpeedBasedDuration(amount.length(), _duration) : _duration;
    const engine::Quat from = t.localRotation();
    const bool world = _rotateMode == engine::RotateMode::WorldAxisAdd;
    // Each call starts again from the rotation saved at build time, so no error builds up between
    // frames. Scaling the angles before making the quaternion keeps full turns: an amount of 720
    // about one axis is at 360 when k is 0.5. Multiplying on the left turns about the world axes,
    // on the right about the object's own.
    auto rotationAt = [from, amount, world](float k) {
        engine::Quat by = engine::Quat::euler(amount * k);
        return world ? by * from : from * by;
    };
    engine::Transform* target = &t;
    // The tween runs only the factor k from 0 to 1. What it needs is captured by value, apart from
    // the transform pointer, so it doesn't depend on the step.
    Tween tween = engine::tweens::to<float>([] { return 0.0f; }, [target, rotationAt](float k) { target->setLocalRotation(rotationAt(k)); },
                                            1.0f, duration)
                      .startAt(0.0f)
                      .setTarget(&t);
    // Leaves the object fully turned, so that the next step reads this as its start.
    t.setLocalRotation(rotationAt(1));
    return tween;
}

}  // namespace Korbit
