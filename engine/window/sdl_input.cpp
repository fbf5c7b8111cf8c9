/*
 * Sorts SDL events by type and passes them on, pointers and keys to InputInjector and text to an
 * input field. The state kept between events is fingers_: a touch-down adds an entry, motion looks
 * it up and touch-up removes it. Mouse button, motion and touch events are dropped while the
 * letterbox is empty, since they have no screen position then.
 */
#include "engine/window/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/input_field.h"

namespace engine {

namespace {

// 0 means a button that isn't mapped. It is also the first finger's pointer id, so the caller must
// reject it before injecting.
int pointerOfButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return pointer_id::kMouseLeft;
    case SDL_BUTTON_RIGHT: return pointer_id::kMouseRight;
    case SDL_BUTTON_MIDDLE: return pointer_id::kMouseMiddle;
    default: return 0;
    }
}

KeyCode keyOf(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return KeyCode::Escape;
    // Maps by offset from A, which needs KeyCode's letters to be consecutive and in order, as
    // SDL's are.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    return KeyCode::None;
}

}  // namespace

int SdlInput::pointerOf(std::int64_t touchId, std::int64_t fingerId) const {
    for (const Finger& f : fingers_)
        if (f.touch == touchId && f.finger == fingerId) return f.pointer;
    return -1;
}

// Takes the lowest id not in use: with 0 and 1 down, lifting 0 makes the next finger 0 again,
// while 1 keeps its id.
int SdlInput::pressFinger(std::int64_t touchId, std::int64_t fingerId) {
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.pointer == id; })) ++id;
    fingers_.push_back({touchId, fingerId, id});
    return id;
}

// Only the first focused field found gets the text; with none focused it is dropped.
void SdlInput::typeText(std::string_view text) {
    for (InputField* field : findObjectsOfType<InputField>(false))
        if (field->isFocused()) {
            field->processText(text);
            return;
        }
}

bool SdlInput::handle(const SDL_Event& e, const Letterbox& box, int windowWidth, int windowHeight) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int id = pointerOfButton(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || id == 0 || box.empty()) return false;
        const Vec2 p = box.pixelToScreen(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) InputInjector::pointerDown(id, p);
        else InputInjector::pointerUp(id, p);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || box.empty()) return false;
        InputInjector::mouseMove(box.pixelToScreen(e.motion.x, e.motion.y));
        return true;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // A flipped wheel reports both axes negated, so the sign is turned back.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        InputInjector::scroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& t = e.tfinger;
        // Touches SDL makes from the mouse: the mouse events speak for them.
        if (t.touchId == SDL_MOUSE_TOUCHID || box.empty()) return false;
        const Vec2 p = box.toScreen(t.x * static_cast<float>(windowWidth), t.y * static_cast<float>(windowHeight));
        int id = pointerOf(t.touchId, t.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            // A second touch-down for a finger already held would add a duplicate entry and take
            // another id.
            if (id >= 0) return false;
            InputInjector::setTouchSupported(true);
            InputInjector::pointerDown(pressFinger(t.touchId, t.fingerId), p);
            return true;
        }
        if (id < 0) return false;
        if (e.type == SDL_FINGERMOTION) {
            InputInjector::pointerMove(id, p);
        } else {
            InputInjector::pointerUp(id, p);
            // Frees the id only after the pointer-up has been sent with it.
            std::erase_if(fingers_, [id](const Finger& f) { return f.pointer == id; });
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode key = e.key.keysym.sym;
        // Tested before the repeat check below, so holding Backspace or Enter keeps typing. Their
        // key-ups fall through to keyOf, which gives None.
        if (e.type == SDL_KEYDOWN && (key == SDLK_BACKSPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
            typeText(key == SDLK_BACKSPACE ? "\b" : "\n");
            return true;
        }
        const KeyCode code = keyOf(key);
        // Held keys repeat; a press is one key-down.
        if (code == KeyCode::None || e.key.repeat) return false;
        if (e.type == SDL_KEYDOWN) InputInjector::keyDown(code);
        else InputInjector::keyUp(code);
        return true;
    }
    case SDL_TEXTINPUT:
        typeText(e.text.text);
        return true;
    default: return false;
    }
}

}  // namespace engine
