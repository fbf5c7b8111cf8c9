#pragma once
// The run's input state behind Input and InputInjector; the event system reads it too.

#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "engine/input/input.h"

namespace engine {

class InputState {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kKeyCount = static_cast<int>(KeyCode::Z) + 1;

    InputState();
    static InputState& current();

    enum class EventType { Down, Move, Up, Cancel, MouseMove, Scroll, KeyDown, KeyUp };
    struct Event {
        EventType type;
        int id = 0;  // pointer id or key code
        std::optional<Vec2> position;
    };
    void queue(Event e) { pending_.push_back(e); }
    // The frame's start: ages last frame's state, then applies what was injected.
    void beginFrame();

    std::vector<Touch> touches;
    bool touchSupported;
    bool mousePresent = false;
    // The mouse alone, without touches.
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vec2 mousePositionOwn;
    // What Input reports: the mouse merged with the first touch.
    std::array<bool, kMouseButtons> held{}, down{}, up{};
    Vec2 mousePosition;
    Vec2 scrollDelta;
    std::array<bool, kKeyCount> keyHeld{}, keyDown{}, keyUp{};

private:
    // False when the event must wait for the next frame.
    bool apply(const Event& e);
    Touch* findTouch(int id);

    std::deque<Event> pending_;
    std::vector<int> changedPointers_, changedKeys_;
};

}  // namespace engine
