/*
 * Turns a frame count and rate into a tween sequence that alternates setFrame calls with equal
 * waits.
 */
#include "Korbit/Runtime/Utilities/AnimatedSprite/FlipBook.h"

namespace Korbit {

engine::Sequence BuildFlipBook(int frameCount, int fps, int loopCount, engine::LoopType loopType,
                               std::function<void(int)> setFrame) {
    engine::Sequence sequence = engine::tweens::sequence();
    const float frameTime = fps > 0 ? 1.0f / static_cast<float>(fps) : 0.0f;
    for (int i = 0; i < frameCount; ++i) {
        sequence.appendCallback([setFrame, i] { setFrame(i); });
        // The last frame gets its wait too, so 3 frames at 30 fps take 0.1 seconds per loop.
        sequence.appendInterval(frameTime);
    }
    sequence.setLoops(loopCount, loopType).setAutoKill(false);
    return sequence;
}

}  // namespace Korbit
