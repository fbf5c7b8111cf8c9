#pragma once
// SDL's mouse, touch, wheel, key and text events into the engine's input injection.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/window/letterbox.h"

union SDL_Event;

namespace engine {

class SdlInput {
public:
    // Feeds one event: mouse buttons as pointers -1, -2, -3 and touches as pointers 0, 1, ... in
    // order of touch-down (freed ids are reused), positions through `box` (touch positions arrive
    // as fractions of the window, `windowWidth` × `windowHeight`); Escape and the back key as the
    // back key, letters as A to Z; typed text, Backspace and Enter to the focused input field.
    // Mouse events that SDL makes from touches, and events of fingers never seen down, are
    // dropped. Answers whether the event was input.
    bool handle(const SDL_Event& event, const Letterbox& box, int windowWidth, int windowHeight);
    // The pointer id of a finger that is down, or -1.
    int pointerOf(std::int64_t touchId, std::int64_t fingerId) const;

private:
    struct Finger {
        std::int64_t touch;
        std::int64_t finger;
        int pointer;
    };
    int pressFinger(std::int64_t touchId, std::int64_t fingerId);
    static void typeText(std::string_view text);

    std::vector<Finger> fingers_;
};

}  // namespace engine
