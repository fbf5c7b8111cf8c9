/*
 * Finds a clip's length by exact name, stopping at the first match; without a controller the
 * answer is 0.
 */
#include "Korbit/Runtime/Extensions/ExtensionsAnimator.h"

namespace framework::ExtensionsAnimator {

float GetLength(const engine::Animator& animator, std::string_view clipName) {
    if (!animator.controller()) return 0;
    for (const engine::AnimationClip& clip : animator.controller()->animationClips())
        if (clip.name == clipName) return clip.length;
    return 0;
}

}  // namespace framework::ExtensionsAnimator
