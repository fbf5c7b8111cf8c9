/*
 * Injected events wait in a queue until beginFrame, which drops finished touches, clears the
 * one-frame flags and applies events in order until apply refuses one. A refusal means that the
 * same pointer or key has already changed in this frame; that event and all behind it wait for the
 * next. Code that polls once a frame therefore sees a quick press and its release in separate
 * frames. The Input methods only read the resulting state.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine_internal.h"
#include "engine/core/app.h"
#include "engine/core/engine.h"
#include "engine/input/input_state.h"

namespace engine {

namespace {

bool contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
// Maps pointer ids -1, -2 and -3 to buttons 0, 1 and 2.
int mouseButton(int pointerId) { return -pointerId - 1; }
bool validButton(int b) { return b >= 0 && b < InputState::kMouseButtons; }
// Zero is not a key. This check must precede the cast to an index, which would turn a negative
// code into a huge one.
bool validKey(int k) { return k > 0 && k < InputState::kKeyCount; }
bool active(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

}  // namespace

InputState::InputState() : touchSupported(Application::isMobilePlatform()) {
    internal::hooks(Engine::current()).addSystem(Phase::EarlyUpdate, [] { InputState::current().beginFrame(); }, -100);
}

InputState& InputState::current() { return Engine::current().perRun<InputState>(); }

Touch* InputState::findTouch(int id) {
    for (Touch& t : touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void InputState::beginFrame() {
    // A finished touch is kept for the whole frame in which it ended, so readers can see its last
    // phase, and is removed here.
    std::erase_if(touches, [](const Touch& t) { return !active(t); });
    for (Touch& t : touches) {
        // Surviving touches start out stationary, so Began lasts a single frame; a move applied
        // below changes the phase to Moved.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    mouseDown.fill(false);
    mouseUp.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    scrollDelta = {};
    // Emptying these lists lets the events held back last frame go through.
    changedPointers_.clear();
    changedKeys_.clear();

    while (!pending_.empty() && apply(pending_.front())) pending_.pop_front();

    // A finger on the screen also acts as the left button. Edges come from comparing with the
    // previous frame's combined state, so a second finger landing while the first is down gives no
    // new press. mouseDown and mouseUp record the real mouse alone.
    bool touchHeld = std::any_of(touches.begin(), touches.end(), active);
    for (int b = 0; b < kMouseButtons; ++b) {
        bool was = held[static_cast<std::size_t>(b)];
        bool now = mouseHeld[static_cast<std::size_t>(b)] || (b == 0 && touchHeld);
        held[static_cast<std::size_t>(b)] = now;
        down[static_cast<std::size_t>(b)] = now && !was;
        up[static_cast<std::size_t>(b)] = !now && was;
    }
    // The first touch takes over the reported mouse position, while mousePositionOwn keeps the
    // real one.
    if (!touches.empty()) mousePosition = touches.front().position;
}

// True means the event is used up, even if it was ignored; false leaves it at the front of the
// queue. Down and Up of finger 0 queued together give Began in one frame and Ended in the next.
bool InputState::apply(const Event& e) {
    switch (e.type) {
    case EventType::Down:
    case EventType::Up:
    case EventType::Cancel: {
        // Tested before anything is changed, so a deferred event leaves no partial effect.
        if (contains(changedPointers_, e.id)) return false;
        if (e.id >= 0) {
            Touch* t = findTouch(e.id);
            if (e.type == EventType::Down) {
                if (t) {
                    // Already down: take it as a move.
                    if (e.position) { t->deltaPosition += *e.position - t->position; t->position = *e.position; }
                    return true;
                }
                touches.push_back({e.id, e.position.value_or(Vec2{}), {}, TouchPhase::Began});
            } else {
                // An unknown finger must still count as consumed: refusing it would block the
                // queue, since later frames would refuse it as well.
                if (!t) return true;
                if (e.position) { t->deltaPosition += *e.position - t->position; t->position = *e.position; }
                t->phase = e.type == EventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            }
        } else {
            int b = mouseButton(e.id);
            if (!validButton(b)) return true;
            mousePresent = true;
            if (e.position) mousePosition = mousePositionOwn = *e.position;
            auto i = static_cast<std::size_t>(b);
            bool press = e.type == EventType::Down;
            // A repeat of the current state is no edge and does not hold back later events of this
            // pointer.
            if (mouseHeld[i] == press) return true;
            mouseHeld[i] = press;
            (press ? mouseDown : mouseUp)[i] = true;
        }
        // Only real changes get here; from now on this pointer's further events wait for the next
        // frame.
        changedPointers_.push_back(e.id);
        return true;
    }
    case EventType::Move:
        // A move after a press or release of the same pointer belongs to the next frame.
        if (contains(changedPointers_, e.id)) return false;
        if (e.id >= 0) {
            Touch* t = findTouch(e.id);
            if (!t || !e.position) return true;
            // Deltas add up over the frame: from (0,0), moves to (3,0) and (5,0) give (5,0).
            t->deltaPosition += *e.position - t->position;
            t->position = *e.position;
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            return true;
        }
        // Negative ids are mouse pointers, so their moves share the mouse handling below.
        [[fallthrough]];
    case EventType::MouseMove:
        // This event names no button, so it waits if any button has changed; otherwise it would
        // overwrite the position at which the press or release happened.
        if (e.type == EventType::MouseMove &&
            std::any_of(changedPointers_.begin(), changedPointers_.end(), [](int id) { return id < 0; }))
            return false;
        mousePresent = true;
        if (e.position) mousePosition = mousePositionOwn = *e.position;
        return true;
    case EventType::Scroll:
        mousePresent = true;
        // For scrolling, the position field carries the wheel delta, and several events in a frame
        // are summed.
        if (e.position) scrollDelta += *e.position;
        return true;
    case EventType::KeyDown:
    case EventType::KeyUp: {
        if (!validKey(e.id)) return true;
        // Keys have their own list because key codes and finger ids can be the same number.
        if (contains(changedKeys_, e.id)) return false;
        auto k = static_cast<std::size_t>(e.id);
        bool press = e.type == EventType::KeyDown;
        if (keyHeld[k] == press) return true;
        keyHeld[k] = press;
        (press ? keyDown : keyUp)[k] = true;
        changedKeys_.push_back(e.id);
        return true;
    }
    }
    return true;
}

int Input::touchCount() { return static_cast<int>(InputState::current().touches.size()); }

Touch Input::getTouch(int index) {
    const auto& list = InputState::current().touches;
    if (index < 0 || index >= static_cast<int>(list.size())) throw std::out_of_range("touch index out of range");
    return list[static_cast<std::size_t>(index)];
}

// The span views the live list, which beginFrame edits, so it should not be kept across frames.
std::span<const Touch> Input::touches() { return InputState::current().touches; }
bool Input::touchSupported() { return InputState::current().touchSupported; }
bool Input::mousePresent() { return InputState::current().mousePresent; }

// The range check comes first and guards the array index; an unknown button reads as not held.
bool Input::getMouseButton(int b) { return validButton(b) && InputState::current().held[static_cast<std::size_t>(b)]; }
bool Input::getMouseButtonDown(int b) { return validButton(b) && InputState::current().down[static_cast<std::size_t>(b)]; }
bool Input::getMouseButtonUp(int b) { return validButton(b) && InputState::current().up[static_cast<std::size_t>(b)]; }

Vec3 Input::mousePosition() {
    Vec2 p = InputState::current().mousePosition;
    return {p.x, p.y, 0};
}

Vec2 Input::mouseScrollDelta() { return InputState::current().scrollDelta; }

bool Input::getKey(KeyCode key) {
    int k = static_cast<int>(key);
    return validKey(k) && InputState::current().keyHeld[static_cast<std::size_t>(k)];
}
bool Input::getKeyDown(KeyCode key) {
    int k = static_cast<int>(key);
    return validKey(k) && InputState::current().keyDown[static_cast<std::size_t>(k)];
}
bool Input::getKeyUp(KeyCode key) {
    int k = static_cast<int>(key);
    return validKey(k) && InputState::current().keyUp[static_cast<std::size_t>(k)];
}

// Mouse buttons count as keys here, and so does a finger, through the left button it stands in
// for.
bool Input::anyKey() {
    auto& s = InputState::current();
    return std::find(s.keyHeld.begin(), s.keyHeld.end(), true) != s.keyHeld.end() ||
           std::find(s.held.begin(), s.held.end(), true) != s.held.end();
}

bool Input::anyKeyDown() {
    auto& s = InputState::current();
    return std::find(s.keyDown.begin(), s.keyDown.end(), true) != s.keyDown.end() ||
           std::find(s.down.begin(), s.down.end(), true) != s.down.end();
}

// These calls only queue: nothing shows in Input until a later beginFrame applies the event.
void InputInjector::pointerDown(int id, Vec2 p) { InputState::current().queue({InputState::EventType::Down, id, p}); }
void InputInjector::pointerMove(int id, Vec2 p) { InputState::current().queue({InputState::EventType::Move, id, p}); }
void InputInjector::pointerUp(int id, Vec2 p) { InputState::current().queue({InputState::EventType::Up, id, p}); }
// Without a position, the touch ends where it last was.
void InputInjector::pointerUp(int id) { InputState::current().queue({InputState::EventType::Up, id, std::nullopt}); }
void InputInjector::pointerCancel(int id) { InputState::current().queue({InputState::EventType::Cancel, id, std::nullopt}); }
void InputInjector::mouseMove(Vec2 p) { InputState::current().queue({InputState::EventType::MouseMove, 0, p}); }
void InputInjector::scroll(Vec2 d) { InputState::current().queue({InputState::EventType::Scroll, 0, d}); }
void InputInjector::keyDown(KeyCode k) { InputState::current().queue({InputState::EventType::KeyDown, static_cast<int>(k), std::nullopt}); }
void InputInjector::keyUp(KeyCode k) { InputState::current().queue({InputState::EventType::KeyUp, static_cast<int>(k), std::nullopt}); }
// Unlike the calls above, this takes effect at once.
void InputInjector::setTouchSupported(bool supported) { InputState::current().touchSupported = supported; }

}  // namespace engine
