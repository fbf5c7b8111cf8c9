#pragma once
// A particle player stand-in: it keeps the timing of an effect (emitting for its duration, alive
// until the last particle's lifetime ends, looping or not); no particles are drawn.

#include "engine/core/object.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float startLifetime() const { return startLifetime_; }
    void setStartLifetime(float seconds) { startLifetime_ = seconds; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool useUnscaledTime() const { return unscaled_; }
    void setUseUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    // Starts from the beginning unless playing (a paused effect resumes); with children, the
    // effects on the object's descendants do the same.
    void play(bool withChildren = true);
    // Stops emitting; particles already out live on, so the effect stays alive until they die.
    void stop(bool withChildren = true);
    // Stops and removes every particle at once.
    void stopAndClear(bool withChildren = true);
    void pause(bool withChildren = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isEmitting() const { return state_ == State::Playing && (loop_ || time_ < duration_); }
    // Particles remain: playing, paused, or stopped with particles still alive.
    bool isAlive() const;
    // Seconds since the effect began, wrapped by the duration when looping.
    float time() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F> void each(bool withChildren, F f);

    float duration_ = 5;
    float startLifetime_ = 5;
    bool loop_ = true;
    bool playOnAwake_ = true;
    bool unscaled_ = false;
    State state_ = State::Stopped;
    float time_ = 0;
    float stopAt_ = -1;  // time at which emission stopped, while the last particles live
};

}  // namespace engine
