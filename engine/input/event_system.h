#pragma once
// Routes pointer input to what lies under each pointer: the topmost UI element that takes
// raycasts, else the topmost 2D collider. Drag and release go to what got the press.

#include <map>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer.h"

namespace engine {

// One per run, stepped at the start of every frame right after input. Touches are routed by finger
// id; with no touches down, the mouse's left button is routed as pointer -1 (hover, press, wheel).
class EventSystem {
public:
    EventSystem();
    static EventSystem& current();

    // Raycasters register while enabled; those of higher priority are asked first.
    void registerRaycaster(Raycaster* raycaster);
    void unregisterRaycaster(Raycaster* raycaster);

    // How far, in pixels, a pointer must move from its press before a drag begins.
    int pixelDragThreshold() const { return dragThreshold_; }
    void setPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Whether the topmost hit under the pointer is a UI element; false for an unknown touch.
    bool isPointerOverUI(int pointerId = pointer_id::kMouseLeft) const;
    // Every hit under the screen point, topmost first.
    std::vector<RaycastResult> raycastAll(Vec2 screenPosition) const;

private:
    struct Registered {
        Raycaster* raycaster;
        Handle<Object> owner;  // set when the raycaster is an engine object
        bool owned;
    };
    struct PointerState {
        PointerEventData data;
        bool known = false;
        bool eligibleForClick = false;
        float clickTime = -1;
        Handle<GameObject> lastPress;
        std::vector<Handle<GameObject>> hovered;
    };

    void process();
    void processPointer(PointerState& s, Vec2 position, bool pressed, bool released, bool touch, Vec2 scroll);
    void processDrag(PointerState& s);
    void handleEnterExit(PointerState& s, GameObject* newEnter);

    std::vector<Registered> raycasters_;
    std::map<int, PointerState> pointers_;
    int dragThreshold_ = 10;
};

}  // namespace engine
