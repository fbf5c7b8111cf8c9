#pragma once
// Parts of a floating text's animation, each placed in the text's sequence over a share of its
// live time: fades, moves and scales.

#include <string>

#include "Korbit/Runtime/Utilities/Text/UIFloatingTextBase.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace Korbit {

class TextAnimation {
public:
    virtual ~TextAnimation() = default;
    virtual std::string displayName() const { return {}; }
    // The part's tween over the given seconds; none in the base.
    virtual engine::Tween GetTween(UIFloatingTextBase& textBase, float duration);

    // Inserts the part at its start share of the live time, or joins it to the last item at 0.
    void Apply(UIFloatingTextBase& textBase, engine::Sequence& sequence);

    // Start and end of the part as fractions of the live time.
    engine::Vec2 _durationRage{0, 1};
};

class TextAnimationFade : public TextAnimation {
public:
    std::string displayName() const override { return "Fade"; }
    engine::Tween GetTween(UIFloatingTextBase& textBase, float duration) override;

    float _fadeStart = 0;
    float _fadeEnd = 1;
    engine::AnimationCurve _curve = engine::AnimationCurve::linear(0, 0, 1, 1);
};

class TextAnimationLocalMove : public TextAnimation {
public:
    enum class Point { Absolutely = 0, Random = 1 };
    struct Config {
        Point type = Point::Absolutely;
        engine::Vec3 absolutePoint;
        float randomRadius = 0;
    };

    std::string displayName() const override { return "Local Move"; }
    engine::Tween GetTween(UIFloatingTextBase& textBase, float duration) override;

    // Empty: the text's own transform.
    engine::Handle<engine::Transform> _target;
    Config _startConfig;
    Config _endConfig;
    bool _is3D = false;
    engine::Ease _ease = engine::Ease::OutSine;
};

class TextAnimationMove : public TextAnimation {
public:
    enum class MoveType { RandomInCircle = 0, LocalMove = 1 };
    struct MoveLocalConfig {
        MoveType startType = MoveType::RandomInCircle;
        float startRadius = 0;
        engine::Vec3 startPosition;
        MoveType endType = MoveType::LocalMove;
        float endRadius = 0;
        engine::Vec3 endPosition;
        bool is3D = false;
    };

    std::string displayName() const override { return "Move"; }
    // RandomInCircle starts from where the target stands when the move begins.
    engine::Tween GetTween(UIFloatingTextBase& textBase, float duration) override;

    engine::Handle<engine::Transform> _target;
    MoveType _type = MoveType::RandomInCircle;
    float _radius = 1.25f;
    MoveLocalConfig _localConfig;
    bool _is3D = false;
    engine::Ease _ease = engine::Ease::OutSine;
};

class TextAnimationScale : public TextAnimation {
public:
    engine::Tween GetTween(UIFloatingTextBase& textBase, float duration) override;

    engine::Handle<engine::Transform> _target;
    float _scaleStart = 0.3f;
    float _scaleEnd = 1;
    bool _useCurve = false;
    engine::Ease _ease = engine::Ease::OutBack;
    engine::AnimationCurve _curve = engine::AnimationCurve::linear(0, 0, 1, 1);
};

}  // namespace Korbit
