#pragma once
// Plays the character's named clips on one track: looping states, one-shot clips that return to
// idle, and poses that can be held on their last frame.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class AnimationStateComponent;
}

namespace Game {

class CharacterAnimation : public engine::Component {
public:
    static constexpr int s_layerAll = 0;

    void PlayIdle();
    void PlayMove();
    void PlayWin();
    void PlayLose();
    // Plays the interact clip once, then idle.
    void PlayInteract();
    // Plays pose `index` (clamped into the list) from the setup pose; with stopWhenComplete it
    // jumps to its end and stays there, else it returns to idle after its duration.
    void PlayPose(int index, bool stopWhenComplete);
    // The same over the automatic emote clips.
    void PlayAuto(int index, bool stopWhenComplete);

    // Designer clips (animation names of the skeleton).
    std::string _animIdle;
    std::string _animMove;
    std::string _animLose;
    std::string _animWin;
    std::string _animInteract;
    std::vector<std::string> _animPose;
    std::vector<std::string> _anim;

protected:
    void onDestroy() override;

private:
    engine::AnimationStateComponent& animation();
    void PlayLoop(const std::string& clip);
    void PlayOnce(const std::vector<std::string>& clips, int index, bool stopWhenComplete);
    void ReturnToIdleAfter(float seconds);

    engine::Handle<engine::Component> _animationCached;
    engine::Tween _tween;
};

}  // namespace Game
