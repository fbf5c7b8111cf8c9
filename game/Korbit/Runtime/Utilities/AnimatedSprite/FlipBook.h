#pragma once
// The frame sequence the flip-book animators share: show frame i, wait one frame time, next.

#include <functional>

#include "engine/tween/tweens.h"

namespace Korbit {

// A never auto-killed sequence of frameCount frames at fps; a zero or negative rate shows every
// frame at once and ends on the last.
engine::Sequence BuildFlipBook(int frameCount, int fps, int loopCount, engine::LoopType loopType,
                               std::function<void(int)> setFrame);

}  // namespace Korbit
