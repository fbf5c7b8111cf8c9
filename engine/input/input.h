#pragma once
// Pointer, touch, key and wheel state of the current frame, and the injection that feeds it (tests
// now, the window later). Injected events take effect at the start of the next frame.

#include <span>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None = 0,
    Escape,  // also the platform's back key
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

// Pointer ids used by injection and by pointer events: touches use their finger id (0 and up).
namespace pointer_id {
constexpr int kMouseLeft = -1;
constexpr int kMouseRight = -2;
constexpr int kMouseMiddle = -3;
}  // namespace pointer_id

class Input {
public:
    // Touches of this frame, in the order they began; an ended touch is listed in its last frame.
    static int touchCount();
    // Throws std::out_of_range outside 0..touchCount()-1.
    static Touch getTouch(int index);
    static std::span<const Touch> touches();
    static bool touchSupported();
    // True once a mouse event has been injected in this run.
    static bool mousePresent();

    // Button 0 also follows the first touch, and the mouse position follows it while it is down.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vec3 mousePosition();
    static Vec2 mouseScrollDelta();

    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    // Any key or mouse button held.
    static bool anyKey();
    static bool anyKeyDown();
};

// Feeds input; events queue up and apply in order at the start of the next frame. An event for a
// pointer or key that already went down or up in that frame waits for the frame after (and so does
// everything queued behind it), so every press and release is seen in a frame of its own.
class InputInjector {
public:
    static void pointerDown(int pointerId, Vec2 position);
    static void pointerMove(int pointerId, Vec2 position);
    static void pointerUp(int pointerId, Vec2 position);
    static void pointerUp(int pointerId);
    // Ends a touch without a release (the system took it).
    static void pointerCancel(int pointerId);
    // Moves the mouse without pressing anything.
    static void mouseMove(Vec2 position);
    static void scroll(Vec2 delta);
    static void keyDown(KeyCode key);
    static void keyUp(KeyCode key);
    static void setTouchSupported(bool supported);
};

}  // namespace engine
