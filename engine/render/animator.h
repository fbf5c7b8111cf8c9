#pragma once
// An animator stand-in: named states, each with a clip of a given length, played at a speed and
// cross-faded over time. It keeps the timing of the states; nothing is posed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
};

// The states an animator can be in; shared by every animator made from one template.
struct AnimatorController {
    struct State {
        std::string name;
        AnimationClip clip;
    };
    std::vector<State> states;
    // Entered when the animator is first enabled; empty: the first state.
    std::string defaultState;

    std::vector<AnimationClip> animationClips() const;
    const State* find(std::string_view name) const;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    void setController(std::shared_ptr<const AnimatorController> controller);

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // Jumps to a state at a normalised time (0 = its start); an unknown state logs a warning.
    void play(std::string_view state, float normalizedTime = 0);
    // Blends into a state over a fraction of the current state's length, resp. over seconds.
    void crossFade(std::string_view state, float normalizedDuration);
    void crossFadeInFixedTime(std::string_view state, float seconds);

    // The state being played ("" before any), its length and time; a looping clip's normalised
    // time keeps growing past 1, as the whole number of loops played.
    const std::string& currentState() const { return current_; }
    float currentStateLength() const;
    float currentNormalizedTime() const;
    bool isInTransition() const { return !next_.empty(); }
    const std::string& nextState() const { return next_; }
    // Advances the states by a delta already scaled by the caller; update() calls it each frame.
    void advance(float deltaSeconds);

    void onEnable() override;
    void update() override;

private:
    const AnimatorController::State* state(std::string_view name) const;
    void enter(const AnimatorController::State& s, float normalizedTime);

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::string current_;
    float currentLength_ = 0;
    float currentTime_ = 0;  // seconds into the current state
    std::string next_;
    float nextLength_ = 0;
    float nextTime_ = 0;
    float transitionLeft_ = 0;
};

}  // namespace engine
