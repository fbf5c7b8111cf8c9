/*
 * Turns a config's steps into parts of an item's sequence. An interval appends its pause directly,
 * while action steps build a tween in GetTween and the shared Apply places it using the step's
 * tween settings. Positions are read while the sequence is being built, before it plays, so the
 * order in which steps are applied matters.
 */
#include "Korbit/Runtime/Utilities/Collect/CCollectStep.h"

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Extensions/ExtensionsRectTransform.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectDestination.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectItem.h"
#include "engine/tween/transform_tweens.h"

namespace Korbit {

namespace sj = framework::step_json;
using engine::Tween;
using engine::Vec3;

const framework::StepTypes<CCollectStep>& CCollectStep::Types() {
    using T = framework::StepTypes<CCollectStep>;
    // Built on the first call and then reused. A new step class has to be listed here for its tag
    // to be known.
    static const T types({
        T::Of<CCollectStepInterval>("CCollectStepInterval"),
        T::Of<CCollectStepActionMove>("CCollectStepActionMove"),
        T::Of<CCollectStepActionMovePath>("CCollectStepActionMovePath"),
        T::Of<CCollectStepActionScale>("CCollectStepActionScale"),
    });
    return types;
}

void CCollectStepInterval::Apply(CCollectItem& item) const { item.sequence().appendInterval(_duration); }

void CCollectStepInterval::ReadJson(const nlohmann::json& j) { sj::Read(j, "_duration", _duration); }

Tween CCollectStepAction::GetTween(CCollectItem&) const { return {}; }

void CCollectStepAction::Apply(CCollectItem& item) const {
    Tween tween = GetTween(item);
    if (tween) TweenStepSettings::Apply(item.sequence(), tween);
}

void CCollectStepAction::ReadJson(const nlohmann::json& j) { sj::Read(j, *this); }

Vec3 CCollectStepActionMove::SpawnStart(CCollectItem& item) const {
    // Zero in local space is the parent's origin, and the offset is then ignored.
    if (_startAtCenter) return {};
    engine::RectTransform* rect = item.rectTransform();
    // Converts the pixel offset to local units: at 0.01 units per pixel, an offset of 100 moves
    // the start by 1. Without a RectTransform the offset is used unscaled.
    const float unitPerPixel = rect ? ExtensionsRectTransform::GetUnitPerPixel(*rect) : 1.0f;
    return item.transformCached()->localPosition() + _startOffset * unitPerPixel;
}

Tween CCollectStepActionMove::GetTween(CCollectItem& item) const {
    engine::Transform* t = item.transformCached();
    switch (_journey) {
    // The item's present local position is its slot, so it serves as the end, and startAt supplies
    // the beginning.
    case Journey::Spawn: return engine::tweens::localMove(t, t->localPosition(), _duration).startAt(SpawnStart(item));
    case Journey::Return: {
        CCollectDestination* destination = item.destination();
        if (!destination) return {};
        return engine::tweens::move(t, destination->position(), _duration);
    }
    }
    return {};
}

void CCollectStepActionMove::ReadJson(const nlohmann::json& j) {
    CCollectStepAction::ReadJson(j);
    int journey = static_cast<int>(_journey);
    sj::Read(j, "_journey", journey);
    // The number is not range-checked; anything but 0 or 1 matches no journey, and GetTween then
    // returns an empty tween.
    _journey = static_cast<Journey>(journey);
    sj::Read(j, "_startAtCenter", _startAtCenter);
    sj::Read(j, "_startOffset", _startOffset);
}

bool CCollectStepActionMovePath::CheckPoints() const {
    return _pathType != engine::PathType::CubicBezier || _points.size() == 2;
}

Tween CCollectStepActionMovePath::GetTween(CCollectItem& item) const {
    engine::Transform* t = item.transformCached();
    Vec3 s, e;
    const bool world = _journey == Journey::Return;
    if (world) {
        CCollectDestination* destination = item.destination();
        if (!destination) return {};
        // Taken at build time, so the path's fractions are measured from where the item stands
        // now, not from where earlier steps will have carried it.
        s = t->position();
        e = destination->position();
    } else if (_journey == Journey::Spawn) {
        s = SpawnStart(item);
        // Must be read before the item is moved below, or the end would equal the start. Steps
        // applied later see the moved position.
        e = t->localPosition();
        // The path starts where the item stands, so the item goes to the start now.
        t->setLocalPosition(s);
    } else {
        return {};
    }
    // Works per axis: from (0,0,0) to (10,20,0), the fraction (0.5,1,0) gives (5,20,0). Values
    // outside 0 to 1 overshoot the ends.
    auto along = [s, e](Vec3 fraction) { return s + Vec3::scale(e - s, fraction); };
    std::vector<Vec3> waypoints;
    if (_pathType == engine::PathType::CubicBezier) {
        // Without both control points the curve falls back to the straight line's ends.
        const Vec3 c1 = _points.size() > 0 ? _points[0] : Vec3{};
        const Vec3 c2 = _points.size() > 1 ? _points[1] : Vec3::one();
        // A cubic Bezier takes its end point first and then the two control points; the other path
        // types list the points in travel order with the end last.
        waypoints = {e, along(c1), along(c2)};
    } else {
        for (Vec3 p : _points) waypoints.push_back(along(p));
        waypoints.push_back(e);
    }
    return world ? engine::tweens::path(t, waypoints, _duration, _pathType, 10)
                 : engine::tweens::localPath(t, waypoints, _duration, _pathType, 10);
}

void CCollectStepActionMovePath::ReadJson(const nlohmann::json& j) {
    CCollectStepActionMove::ReadJson(j);
    sj::Read(j, "_pathType", _pathType);
    sj::Read(j, "_points", _points);
}

Tween CCollectStepActionScale::GetTween(CCollectItem& item) const {
    return engine::tweens::scale(item.transformCached(), _value, _duration);
}

void CCollectStepActionScale::ReadJson(const nlohmann::json& j) {
    CCollectStepAction::ReadJson(j);
    sj::Read(j, "_value", _value);
}

}  // namespace Korbit
