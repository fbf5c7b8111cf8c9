#pragma once
// Animator conveniences.

#include <string_view>

#include "engine/render/animator.h"

namespace framework::ExtensionsAnimator {
// Seconds of the first clip of that name in the controller's clips; 0 when there is none.
float GetLength(const engine::Animator& animator, std::string_view clipName);
}  // namespace framework::ExtensionsAnimator

namespace Korbit {
namespace ExtensionsAnimator = framework::ExtensionsAnimator;
}  // namespace Korbit
