#pragma once
// The mix: what the playing sources sound (their clips at their play cursors, pitch by
// resampling, volume, listener volume and distance, mute, loops, one-shots, pause) as stereo
// samples at a device's rate. Headless runs need no device; a window hands one a ring to fill.

#include <memory>
#include <span>

namespace engine {

class AudioRing;

class AudioMixer {
public:
    // Adds the next out.size() / 2 stereo frames (interleaved left, right) of every playing source
    // at `rate` Hz into `out`, clamped to [-1, 1], and moves the sources' play cursors on.
    static void mix(std::span<float> out, int rate);
    // From now on the end of each frame tops `ring` up to `aheadSeconds` of mixed sound.
    static void attachOutput(std::shared_ptr<AudioRing> ring, int rate, float aheadSeconds = 0.05f);
    // Back to the silent backend.
    static void detachOutput();
    static bool hasOutput();
};

}  // namespace engine
