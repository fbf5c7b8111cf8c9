/*
 * Keeps the clocks of named animation states and of the fade between two of them. A request looks
 * its state up in the shared controller and either enters it at once or records it as next; the
 * per-frame update advances both clocks and swaps next in when the fade runs out. An empty current
 * name means nothing has been entered, an empty next name that no fade is running.
 */
#include "engine/render/animator.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

std::vector<AnimationClip> AnimatorController::animationClips() const {
    std::vector<AnimationClip> out;
    out.reserve(states.size());
    for (const State& s : states) out.push_back(s.clip);
    return out;
}

const AnimatorController::State* AnimatorController::find(std::string_view name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // onEnable enters the default state only while current_ is empty, so the old state must be
    // cleared first; on an inactive object the entry waits for the next enable.
    current_.clear();
    next_.clear();
    if (enabled() && gameObject() && gameObject()->activeInHierarchy()) onEnable();
}

const AnimatorController::State* Animator::state(std::string_view name) const {
    const AnimatorController::State* s = controller_ ? controller_->find(name) : nullptr;
    if (!s) Log::warning("Animator on '" + this->name() + "': state '" + std::string(name) + "' could not be found");
    return s;
}

void Animator::enter(const AnimatorController::State& s, float normalizedTime) {
    current_ = s.name;
    currentLength_ = s.clip.length;
    currentTime_ = normalizedTime * s.clip.length;
    next_.clear();
    transitionLeft_ = 0;
}

void Animator::play(std::string_view name, float normalizedTime) {
    if (const auto* s = state(name)) enter(*s, normalizedTime);
}

void Animator::crossFade(std::string_view name, float normalizedDuration) {
    crossFadeInFixedTime(name, normalizedDuration * currentLength_);
}

void Animator::crossFadeInFixedTime(std::string_view name, float seconds) {
    const auto* s = state(name);
    if (!s) return;
    if (seconds <= 0 || current_.empty()) {
        enter(*s, 0);
        return;
    }
    next_ = s->name;
    nextLength_ = s->clip.length;
    nextTime_ = 0;
    transitionLeft_ = seconds;
}

float Animator::currentStateLength() const { return currentLength_; }

float Animator::currentNormalizedTime() const {
    if (currentLength_ <= 0) return 1;
    const auto* s = controller_ ? controller_->find(current_) : nullptr;
    float t = currentTime_ / currentLength_;
    // A clip that does not loop stops at 1, while a looping one 5 seconds into a 2 second clip
    // reads 2.5.
    return s && !s->clip.loop && t > 1 ? 1 : t;
}

void Animator::advance(float dt) {
    if (current_.empty()) return;
    currentTime_ += dt;
    if (next_.empty()) return;
    nextTime_ += dt;
    transitionLeft_ -= dt;
    // The incoming state has been running during the fade and keeps that time: a 0.5 second fade
    // advanced in steps of 0.3 ends with the new state at 0.6.
    if (transitionLeft_ <= 0) {
        current_ = next_;
        currentLength_ = nextLength_;
        currentTime_ = nextTime_;
        next_.clear();
        transitionLeft_ = 0;
    }
}

void Animator::onEnable() {
    if (!current_.empty() || !controller_ || controller_->states.empty()) return;
    const auto* s = controller_->defaultState.empty() ? &controller_->states.front() : controller_->find(controller_->defaultState);
    if (s) enter(*s, 0);
}

void Animator::update() {
    float dt = updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    advance(dt * speed_);
}

}  // namespace engine
