/*
 * Builds one tween sequence from a list of configurable steps and drives it from the component's
 * enable, disable and destroy events. InitSequence lets each step add itself, then applies the
 * loop, delay and update settings; both sequence() and onEnable call it, and it leaves an active
 * sequence alone. Flag sets choose which playback calls enabling and disabling make, and ReadJson
 * fills the settings and steps that the next build uses.
 */
#include "Korbit/Runtime/Utilities/AnimationSequence/AnimationSequence.h"

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Utilities/AnimationSequence/AnimationSequenceStep.h"
#include "Korbit/Runtime/Utilities/AnimationSequence/TweenStep.h"

namespace Korbit {
namespace {
// Tests for a shared bit: a set of 5 contains flag 4 but not flag 2, and a flag of 0 is never
// found.
bool Has(AnimationSequence::ActionOnEnable set, AnimationSequence::ActionOnEnable flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}
bool Has(AnimationSequence::ActionOnDisable set, AnimationSequence::ActionOnDisable flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}
}  // namespace

engine::Sequence& AnimationSequence::sequence() {
    InitSequence();
    return _sequence;
}

void AnimationSequence::InitSequence() {
    if (_sequence.isActive()) return;
    _sequence.kill();
    _sequence = engine::tweens::sequence();
    // Steps reach the sequence through sequence(), which must not build again meanwhile.
    for (const auto& step : _steps)
        if (step) step->AddToSequence(*this);
    // Applied only during a build, so settings changed later wait until the sequence is inactive
    // and built again.
    _sequence.setAutoKill(_isAutoKill)
        .setLoops(_loopCount, _loopType)
        .setDelay(_delay)
        .setUpdate(_updateType, _isIndependentUpdate)
        .setTarget(this);
}

// Never builds: without an active sequence the call does nothing, unlike sequence().
void AnimationSequence::Play() {
    if (_sequence.isActive()) _sequence.play();
}

void AnimationSequence::Restart() {
    if (_sequence.isActive()) _sequence.restart();
}

engine::RectTransform* AnimationSequence::rectTransform() {
    // On a transform of another kind the cast gives null, so the result stays null and the cast is
    // tried again on the next call.
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    return _rectTransform.get();
}

engine::Graphic* AnimationSequence::graphic() {
    if (!_graphic) _graphic = getComponent<engine::Graphic>();
    return _graphic.get();
}

void AnimationSequence::onEnable() {
    InitSequence();
    // Flags combine and are tested in this fixed order: with Restart and PlayBackwards both set,
    // restart() comes first and playBackwards() last.
    if (Has(_actionOnEnable, ActionOnEnable::Complete)) _sequence.complete();
    if (Has(_actionOnEnable, ActionOnEnable::Restart)) _sequence.restart();
    if (Has(_actionOnEnable, ActionOnEnable::PlayFoward)) _sequence.playForward();
    if (Has(_actionOnEnable, ActionOnEnable::PlayBackwards)) _sequence.playBackwards();
}

void AnimationSequence::onDisable() {
    if (Has(_actionOnDisable, ActionOnDisable::Pause)) _sequence.pause();
    // After a kill, the next enable builds afresh from the steps; after a pause alone it reuses
    // the same sequence.
    if (Has(_actionOnDisable, ActionOnDisable::Kill)) _sequence.kill();
}

void AnimationSequence::onDestroy() { _sequence.kill(); }

void AnimationSequence::ReadJson(const nlohmann::json& j) {
    namespace sj = framework::step_json;
    sj::Read(j, "_isAutoKill", _isAutoKill);
    // Start from the current flags, so a value that Read leaves untouched is cast back unchanged.
    int onEnable = static_cast<int>(_actionOnEnable), onDisable = static_cast<int>(_actionOnDisable);
    sj::Read(j, "_actionOnEnable", onEnable);
    sj::Read(j, "_actionOnDisable", onDisable);
    _actionOnEnable = static_cast<ActionOnEnable>(onEnable);
    _actionOnDisable = static_cast<ActionOnDisable>(onDisable);
    sj::Read(j, "_loopCount", _loopCount);
    sj::Read(j, "_loopType", _loopType);
    sj::Read(j, "_updateType", _updateType);
    sj::Read(j, "_isIndependentUpdate", _isIndependentUpdate);
    sj::Read(j, "_delay", _delay);
    // A "_steps" entry replaces the whole list; without one the current steps stay.
    if (auto it = j.find("_steps"); it != j.end()) _steps = AnimationSequenceStep::Types().ReadList(*it);
}

}  // namespace Korbit
