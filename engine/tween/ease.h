#pragma once
// Easing curves for tweens: the named eases and keyframed curves.

#include <vector>

namespace engine {

// Named eases. Each maps progress 0..1 to eased progress; all give 0 at 0 and 1 at 1.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The ease a new tween gets when none is set. Sequences default to Linear.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress of t (clamped to 0..1).
float easeValue(Ease ease, float t);

// One key of a curve: a value at a time with the slopes on either side.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A keyframed curve, evaluated with cubic Hermite segments between keys; flat outside its keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line between two points (tangents set to its slope).
    static AnimationCurve linear(float time0, float value0, float time1, float value1);
    // An S-curve between two points with flat ends.
    static AnimationCurve easeInOut(float time0, float value0, float time1, float value1);

    float evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    void addKey(Keyframe key);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
