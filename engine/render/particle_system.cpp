/*
 * Keeps an effect's clock and state. The control methods set the state, and update() then advances
 * time_ and decides when the effect is over. stopAt_ is -1 except while a stopped effect waits for
 * its last particle lifetime to run out, which is how isAlive() tells the two stopped cases apart.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

template <class F>
void ParticleSystem::each(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->getComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::play(bool withChildren) {
    each(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) return;
        // A stopped effect restarts at zero even if its old particles still count as alive; a
        // paused one keeps its time.
        if (p.state_ == State::Stopped) p.time_ = 0;
        p.stopAt_ = -1;
        p.state_ = State::Playing;
    });
}

void ParticleSystem::stop(bool withChildren) {
    each(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Stopped) return;
        p.stopAt_ = p.time_;
        p.state_ = State::Stopped;
    });
}

void ParticleSystem::stopAndClear(bool withChildren) {
    each(withChildren, [](ParticleSystem& p) {
        p.state_ = State::Stopped;
        p.stopAt_ = -1;
        p.time_ = 0;
    });
}

void ParticleSystem::pause(bool withChildren) {
    each(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

bool ParticleSystem::isAlive() const { return state_ != State::Stopped || stopAt_ >= 0; }

float ParticleSystem::time() const {
    if (loop_ && duration_ > 0) return std::fmod(time_, duration_);
    return time_ < duration_ ? time_ : duration_;
}

void ParticleSystem::onEnable() {
    if (playOnAwake_) play(false);
}

void ParticleSystem::onDisable() { stopAndClear(false); }

void ParticleSystem::update() {
    if (state_ == State::Paused) return;
    if (state_ == State::Stopped && stopAt_ < 0) return;
    time_ += unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // With duration and lifetime both 5, an effect that does not loop ends at 10; one stopped at 2
    // ends at 7 through the branch below.
    if (state_ == State::Playing && !loop_ && time_ >= duration_ + startLifetime_) {
        state_ = State::Stopped;
        stopAt_ = -1;
    } else if (state_ == State::Stopped && time_ >= stopAt_ + startLifetime_) {
        stopAt_ = -1;
    }
}

}  // namespace engine
