/*
 * Drives the animation state of a child skeleton, one clip at a time on a single track. Looping
 * clips cancel a pending return to idle, while one-shot clips schedule that return after their own
 * length through one shared tween. Pose and emote clips first put the skeleton back in its setup
 * pose, then either play through or jump near their end and stay there.
 */
#include "_GAME/Scripts/Logic/Character/CharacterAnimation.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/tweens.h"

namespace Game {

// Searches the children on first use and keeps the result in a handle; the search runs again
// whenever the handle yields nothing.
engine::AnimationStateComponent& CharacterAnimation::animation() {
    auto* found = dynamic_cast<engine::AnimationStateComponent*>(_animationCached.get());
    if (!found) {
        found = getComponentInChildren<engine::AnimationStateComponent>(true);
        _animationCached = dynamic_cast<engine::Component*>(found);
    }
    if (!found || !found->animationState())
        throw engine::NullReferenceError(fmt::format("CharacterAnimation: '{}' has no animated skeleton among its children", name()));
    return *found;
}

// A newer clip always wins over a pending return to idle.
void CharacterAnimation::PlayLoop(const std::string& clip) {
    _tween.kill();
    animation().animationState()->setAnimation(s_layerAll, clip, true);
}

void CharacterAnimation::PlayIdle() { PlayLoop(_animIdle); }
void CharacterAnimation::PlayMove() { PlayLoop(_animMove); }
void CharacterAnimation::PlayWin() { PlayLoop(_animWin); }
void CharacterAnimation::PlayLose() { PlayLoop(_animLose); }

void CharacterAnimation::ReturnToIdleAfter(float seconds) {
    // Replacing the old tween keeps at most one return pending, so an earlier clip's timer cannot
    // cut the new clip short.
    _tween.kill();
    _tween = engine::tweens::delayedCall(seconds, [this] { PlayIdle(); }).setTarget(this);
}

void CharacterAnimation::PlayInteract() {
    auto entry = animation().animationState()->setAnimation(s_layerAll, _animInteract, false);
    ReturnToIdleAfter(entry->animation().duration);
}

void CharacterAnimation::PlayOnce(const std::vector<std::string>& clips, int index, bool stopWhenComplete) {
    engine::AnimationStateComponent& component = animation();
    // An empty list must be refused before the clamp below, whose upper bound would be -1, under
    // its lower bound of 0.
    if (clips.empty()) throw std::out_of_range(fmt::format("CharacterAnimation: '{}' has no clips to play", name()));
    engine::AnimationState& state = *component.animationState();
    auto* skeletonComponent = dynamic_cast<engine::SkeletonComponent*>(&component);
    engine::Skeleton* skeleton = skeletonComponent ? skeletonComponent->skeleton() : nullptr;
    if (skeleton) {
        skeleton->setToSetupPose();
        // The reset also clears the body tint, which is the character's look, not the animation's.
        if (auto* skin = getComponent<CharacterSkin>()) skin->TintBody();
    }
    // With three clips, index 5 plays clip 2 and index -1 plays clip 0.
    const auto& clip = clips[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(clips.size()) - 1))];
    state.clearTracks();
    auto entry = state.setAnimation(s_layerAll, clip, false);
    const float duration = entry->animation().duration;
    if (stopWhenComplete) {
        // A return left over from an earlier clip would otherwise replace the held pose with idle.
        _tween.kill();
        // Shown at once, just before its end, so it rests on its last frame.
        state.update(duration - 0.1f);
        if (skeleton) {
            state.apply(*skeleton);
            skeleton->updateWorldTransform();
        }
    } else {
        ReturnToIdleAfter(duration);
    }
}

void CharacterAnimation::PlayPose(int index, bool stopWhenComplete) { PlayOnce(_animPose, index, stopWhenComplete); }

void CharacterAnimation::PlayAuto(int index, bool stopWhenComplete) { PlayOnce(_anim, index, stopWhenComplete); }

// The delayed call captures this object, so it must not outlive it.
void CharacterAnimation::onDestroy() { _tween.kill(); }

}  // namespace Game
