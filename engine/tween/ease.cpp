/*
 * Shapes progress between 0 and 1, and evaluates keyframe curves. easeValue clamps its input and
 * picks a formula; many out and in-out forms are derived from the in form by the helpers out and
 * inOut. AnimationCurve keeps its keys sorted by time, which evaluate needs for its binary search.
 * Between two keys it blends with a cubic Hermite curve, and beyond the ends it holds the end
 * key's value.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
// InOutBack halves its curve, so it needs a larger constant: this one keeps the dip near 0.1,
// where kBack would give 0.05.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at 1. After the first, t is shifted to each one's lowest point, where
// the value is 0.75, 0.9375 and then 0.984375.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The first half is the in curve at double speed and half height; the second is that half turned
// about (0.5, 0.5). With inQuad, 0.75 gives 1 - 0.25 / 2 = 0.875.
float inOut(float t, float (*in)(float)) { return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2; }

float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inQuint(float t) { return t * t * t * t * t; }
// The power alone would start at 2^-10, about 0.001, so 0 is returned outright.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float inCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
// Dips to about -0.1 near t = 0.42 before climbing to 1.
float inBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float inElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The quarter-period shift puts the sine at -1 when u is 0, so the wave arrives at exactly the
    // end value 1.
    constexpr float p = 0.3f, s = p / 4;
    float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / p);
}
float inBounce(float t) { return 1 - outBounce(1 - t); }
// Reverses both time and value, so the curve's fast end comes first.
float out(float t, float (*in)(float)) { return 1 - in(1 - t); }

}  // namespace

float easeValue(Ease ease, float t) {
    // The input is held to 0..1, but the result may leave that range for the Back and Elastic
    // eases.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return inQuad(t);
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return inOut(t, inQuad);
    case Ease::InCubic: return inCubic(t);
    case Ease::OutCubic: return out(t, inCubic);
    case Ease::InOutCubic: return inOut(t, inCubic);
    case Ease::InQuart: return inQuart(t);
    case Ease::OutQuart: return out(t, inQuart);
    case Ease::InOutQuart: return inOut(t, inQuart);
    case Ease::InQuint: return inQuint(t);
    case Ease::OutQuint: return out(t, inQuint);
    case Ease::InOutQuint: return inOut(t, inQuint);
    case Ease::InExpo: return inExpo(t);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        // The formulas below miss the ends by about 0.0005, so both are returned exactly.
        if (t <= 0 || t >= 1) return t;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return inCirc(t);
    case Ease::OutCirc: return out(t, inCirc);
    case Ease::InOutCirc: return inOut(t, inCirc);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return out(t, inElastic);
    case Ease::InOutElastic: return inOut(t, inElastic);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return out(t, inBack);
    case Ease::InOutBack: {
        float u = t * 2;
        if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
        // Now u runs from -1 to 0: this half begins at (-1 + 2) / 2 = 0.5, where the first one
        // stops, and ends at 1.
        u -= 2;
        return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(t, inBounce);
    }
    return t;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Keys with equal times keep the order given; addKey matches this by inserting after its
    // equals.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float time0, float value0, float time1, float value1) {
    float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0;
    // With time0 before time1, the equal slopes facing each other make the blend a straight line;
    // the outer zeros go unused.
    return AnimationCurve({{time0, value0, 0, slope}, {time1, value1, slope, 0}});
}

AnimationCurve AnimationCurve::easeInOut(float time0, float value0, float time1, float value1) {
    return AnimationCurve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

void AnimationCurve::addKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // A finite time that gets here lies strictly between the first and last keys, so hi - 1 is
    // valid. Where two inner keys share a time, the first ends one span and the second starts the
    // next, making a jump.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (time - a.time) / span, u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // Tangents are slopes per unit of time, so they are scaled by span to match u. From 0 at time
    // 0 to 10 at time 2, time 0.5 gives u = 0.25: flat tangents yield 1.5625, and slopes of 5
    // yield 2.5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
