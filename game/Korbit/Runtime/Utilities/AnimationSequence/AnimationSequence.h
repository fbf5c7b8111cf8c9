#pragma once
// A component that builds one tween sequence from an ordered list of designer steps and plays it
// when enabled, by its enable and disable flags.

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Korbit {

class AnimationSequenceStep;

class AnimationSequence : public MonoCached {
public:
    enum class ActionOnEnable { None = 0, Restart = 2, Complete = 4, PlayFoward = 8, PlayBackwards = 16 };
    enum class ActionOnDisable { None = 0, Kill = 2, Pause = 4 };

    std::vector<std::shared_ptr<AnimationSequenceStep>> _steps;
    bool _isAutoKill = true;
    ActionOnEnable _actionOnEnable = ActionOnEnable::None;
    ActionOnDisable _actionOnDisable = ActionOnDisable::None;
    int _loopCount = 0;
    engine::LoopType _loopType = engine::LoopType::Restart;
    engine::UpdateType _updateType = engine::UpdateType::Normal;
    bool _isIndependentUpdate = false;
    float _delay = 0;

    // The built sequence; builds it when it is missing or was killed.
    engine::Sequence& sequence();
    // Builds anew unless the current sequence is still alive.
    void InitSequence();
    void Play();
    void Restart();

    // The object's own, cached.
    engine::RectTransform* rectTransform();
    engine::Graphic* graphic();

    // The designer form: the settings above and "_steps" as a type-tagged step list.
    void ReadJson(const nlohmann::json& j);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    engine::Sequence _sequence;
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Handle<engine::Graphic> _graphic;
};

constexpr AnimationSequence::ActionOnEnable operator|(AnimationSequence::ActionOnEnable a, AnimationSequence::ActionOnEnable b) {
    return static_cast<AnimationSequence::ActionOnEnable>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AnimationSequence::ActionOnDisable operator|(AnimationSequence::ActionOnDisable a, AnimationSequence::ActionOnDisable b) {
    return static_cast<AnimationSequence::ActionOnDisable>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace Korbit
