#pragma once
// Fits the character's body (or upper body) into a UI frame by scaling and moving its root.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Game {

class CharacterFit : public engine::Component {
public:
    // Places the root at once; a null target uses the default frame.
    void Fit(engine::RectTransform* target, bool isFull);
    // Moves and scales the root there over `duration` seconds.
    void FitWithAnimation(engine::RectTransform* target, bool isFull, float duration, engine::Ease ease);
    // Where the root goes and how much it is scaled so the bounds fill the frame, centred on its pivot.
    void GetFitPositionAndScale(engine::RectTransform* target, const engine::Bounds& bounds, engine::Vec3& position,
                                float& scale) const;
    engine::Transform* root() const { return _root.get(); }

    // Designer fields.
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Handle<engine::Transform> _root;
    engine::Bounds _boundsFull;
    engine::Bounds _boundsUpper;
    bool _fitAtStart = false;

protected:
    void start() override;
    void onDestroy() override;

private:
    engine::Sequence _sequence;
};

}  // namespace Game
