#pragma once
// The ears of the scene: spatial sources fade with their distance to the first active listener.

#include "engine/core/object.h"

namespace engine {

class AudioListener : public Component {
public:
    // The first active and enabled listener, or null.
    static AudioListener* main();
    // Master volume, 0 to 1, for the whole run.
    static float volume();
    static void setVolume(float volume);
    // Pauses every source at once; they go on when it is lifted.
    static bool paused();
    static void setPaused(bool paused);
};

}  // namespace engine
