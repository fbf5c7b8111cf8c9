#pragma once
// The audio system of a run: steps the playing sources each frame and records what was played.
// There is no sound device yet: playback is silent but keeps time like a real one.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {

// One play() or playOneShot() as it was asked for.
struct AudioPlay {
    std::string clip;
    std::string source;  // the source's object name
    float volume = 0;    // the source volume, times the one-shot's scale
    bool loop = false;
    bool oneShot = false;
    bool muted = false;
    float startTime = 0;  // unscaled seconds since start-up
};

class Audio {
public:
    static const std::vector<AudioPlay>& played();
    static void clearPlayed();
    // Sources sounding now.
    static int playingCount();
};

}  // namespace engine
