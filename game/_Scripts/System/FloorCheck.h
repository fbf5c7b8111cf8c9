#pragma once
// A room's floor in the home scene: touching it puts the avatar there.

#include "engine/core/object.h"
#include "engine/input/pointer.h"

class FloorCheck : public engine::Component, public engine::PointerDownHandler {
public:
    // The room index.
    int id = 0;

    // A touch on the floor at a screen point: the avatar moves to the touched point of this room.
    void OnPress(engine::Vec2 screen);

    void onPointerDown(engine::PointerEventData& e) override { OnPress(e.position); }
};
