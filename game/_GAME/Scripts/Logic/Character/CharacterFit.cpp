/*
 * Works out one uniform scale and position that place the character's bounds inside a UI frame,
 * then applies them to the root either at once or as a joined scale and move sequence. Both paths
 * share the same calculation.
 */
#include "_GAME/Scripts/Logic/Character/CharacterFit.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace Game {

void CharacterFit::GetFitPositionAndScale(engine::RectTransform* target, const engine::Bounds& bounds, engine::Vec3& position,
                                          float& scale) const {
    if (!target) target = _rectTransform.get();
    if (!target) throw engine::NullReferenceError("CharacterFit: no frame to fit into");
    const engine::Rect frame = target->rect();
    // Extents are half sizes, and the smaller ratio keeps both sides inside: a 200 by 300 frame
    // with extents 1 and 2 gives min(100, 75) = 75.
    scale = std::min(frame.width / (2 * bounds.extents.x), frame.height / (2 * bounds.extents.y));
    // Shifting by the scaled centre, negated, brings the bounds' centre onto the pivot: centre y 1
    // at scale 75 gives local y -75.
    position = target->transformPoint(bounds.center * -scale);
}

void CharacterFit::Fit(engine::RectTransform* target, bool isFull) {
    engine::Vec3 position;
    float scale = 1;
    GetFitPositionAndScale(target, isFull ? _boundsFull : _boundsUpper, position, scale);
    engine::Transform* root = _root.operator->();
    root->setLocalScale({scale, scale, scale});
    root->setPosition(position);
}

void CharacterFit::FitWithAnimation(engine::RectTransform* target, bool isFull, float duration, engine::Ease ease) {
    // Two running sequences would both write the root's scale and position.
    _sequence.kill();
    engine::Vec3 position;
    float scale = 1;
    GetFitPositionAndScale(target, isFull ? _boundsFull : _boundsUpper, position, scale);
    engine::Transform* root = _root.operator->();
    _sequence = engine::tweens::sequence();
    _sequence.join(engine::tweens::scale(root, scale, duration).setEase(ease))
        .join(engine::tweens::move(root, position, duration).setEase(ease));
    _sequence.setTarget(this);
}

void CharacterFit::start() {
    if (_fitAtStart) Fit(nullptr, true);
}

void CharacterFit::onDestroy() { _sequence.kill(); }

}  // namespace Game
