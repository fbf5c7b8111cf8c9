#pragma once
// One roster button: held, it leaves the grid and follows the pointer; let go, it sets its
// character loose at that point.

#include "engine/core/math.h"
#include "engine/core/object.h"

class NpcUIButton : public engine::Component {
public:
    // The roster id.
    int id = 0;

    // Press: the camera stops panning.
    void MouseDown();
    // Forwarded to the roster's grid layout (false as a drag begins).
    void StartDrag(bool enable);
    // Follows the pointer's screen position.
    void OnDrag(engine::Vec2 screen);
    // Release at a screen point: the character is set loose at its world point.
    void Instantiate(engine::Vec2 screen);
};
