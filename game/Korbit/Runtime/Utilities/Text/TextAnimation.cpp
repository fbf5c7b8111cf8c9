/*
 * Builds the tweens that animate a floating text. Apply turns a part's start and end fractions
 * into seconds, asks the virtual GetTween for a tween of that length and places it in the caller's
 * sequence. The derived parts override GetTween to fade, move or scale. Random points are drawn
 * anew on each GetTween call, so the same part can move differently each time.
 */
#include "Korbit/Runtime/Utilities/Text/TextAnimation.h"

#include <algorithm>

#include "engine/tween/transform_tweens.h"

namespace Korbit {
namespace {

engine::Transform* TargetOr(const engine::Handle<engine::Transform>& target, UIFloatingTextBase& textBase) {
    return target ? target.get() : textBase.transform();
}

// A random point inside the unit circle, made a direction; a point too near the centre gives zero.
engine::Vec2 RandomDirection() {
    engine::Vec2 p;
    // Points in the square's corners are drawn again; normalising them too would favour the
    // diagonals.
    do {
        p = {engine::Random::range(-1.0f, 1.0f), engine::Random::range(-1.0f, 1.0f)};
    } while (p.sqrLength() > 1);
    return p.length() > 0.00001f ? p / p.length() : engine::Vec2{};
}

engine::Vec3 RandomInSphere(float radius) {
    engine::Vec3 p;
    // Rejecting the cube's corners spreads the points evenly through the ball. They are not
    // normalised, so the distance varies from 0 up to the radius.
    do {
        p = {engine::Random::range(-1.0f, 1.0f), engine::Random::range(-1.0f, 1.0f), engine::Random::range(-1.0f, 1.0f)};
    } while (p.sqrLength() > 1);
    return p * radius;
}

// In 3D the circle lies flat on x and z. Direction (0, 1) with radius 2 gives (0, 0, 2) there and
// (0, 2, 0) otherwise.
engine::Vec3 Lay(engine::Vec2 direction, float radius, bool is3D) {
    return is3D ? engine::Vec3{direction.x * radius, 0, direction.y * radius} : engine::Vec3{direction.x * radius, direction.y * radius, 0};
}

}  // namespace

engine::Tween TextAnimation::GetTween(UIFloatingTextBase&, float) { return {}; }

void TextAnimation::Apply(UIFloatingTextBase& textBase, engine::Sequence& sequence) {
    const float live = textBase.liveTime();
    // Live time 2 with fractions 0.25 and 0.75 gives 1 second, starting at 0.5. The floor of 0.01
    // keeps an empty or reversed range from giving a zero or negative length.
    const float duration = std::max(live * (_durationRage.y - _durationRage.x), 0.01f);
    engine::Tween tween = GetTween(textBase, duration);
    // The base class returns an empty tween, so such a part adds nothing to the sequence.
    if (!tween) return;
    const float at = live * _durationRage.x;
    if (at > 0) sequence.insert(at, tween);
    else sequence.join(tween);
}

engine::Tween TextAnimationFade::GetTween(UIFloatingTextBase& textBase, float duration) {
    engine::CanvasGroup* group = textBase.CanvasGroup();
    if (!group) throw engine::NullReferenceError("Floating text " + textBase.name() + " has no canvas group to fade");
    // Both lambdas hold the raw group pointer, so the group must live as long as the tween runs.
    return engine::tweens::to<float>([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, _fadeEnd, duration)
        .startAt(_fadeStart)
        .setEase(_curve)
        .setTarget(group);
}

engine::Tween TextAnimationLocalMove::GetTween(UIFloatingTextBase& textBase, float duration) {
    auto point = [this](const Config& c) {
        engine::Vec3 p = c.type == Point::Random ? RandomInSphere(c.randomRadius) : c.absolutePoint;
        // Flattening applies to fixed points as well as random ones: in 2D a configured z is
        // ignored.
        if (!_is3D) p.z = 0;
        return p;
    };
    const engine::Vec3 start = point(_startConfig);
    const engine::Vec3 end = point(_endConfig);
    return engine::tweens::localMove(TargetOr(_target, textBase), end, duration).startAt(start).setEase(_ease);
}

engine::Tween TextAnimationMove::GetTween(UIFloatingTextBase& textBase, float duration) {
    engine::Transform* target = TargetOr(_target, textBase);
    if (_type == MoveType::RandomInCircle) {
        // The circle is centred on the text's own position, even when _target is another
        // transform, and the end is fixed now, not when the tween begins.
        const engine::Vec3 end = textBase.transform()->position() + Lay(RandomDirection(), _radius, _is3D);
        return engine::tweens::move(target, end, duration).setEase(_ease);
    }
    const MoveLocalConfig& c = _localConfig;
    // Here RandomInCircle means a point around the local origin, laid out by the config's own
    // radii and is3D rather than _radius and _is3D.
    auto point = [&c](MoveType type, engine::Vec3 position, float radius) {
        return type == MoveType::LocalMove ? position : Lay(RandomDirection(), radius, c.is3D);
    };
    const engine::Vec3 start = point(c.startType, c.startPosition, c.startRadius);
    const engine::Vec3 end = point(c.endType, c.endPosition, c.endRadius);
    return engine::tweens::localMove(target, end, duration).startAt(start).setEase(_ease);
}

engine::Tween TextAnimationScale::GetTween(UIFloatingTextBase& textBase, float duration) {
    engine::Tween tween = engine::tweens::scale(TargetOr(_target, textBase), _scaleEnd, duration)
                              .startAt(engine::Vec3{_scaleStart, _scaleStart, _scaleStart});
    if (_useCurve) tween.setEase(_curve);
    else tween.setEase(_ease);
    return tween;
}

}  // namespace Korbit
