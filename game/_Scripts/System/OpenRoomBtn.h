#pragma once
// The map button of the next closed room: a rewarded ad opens that room with its reveal.

#include "engine/core/object.h"
#include "engine/input/pointer.h"

class OpenRoomBtn : public engine::Component, public engine::PointerDownHandler {
public:
    // The room it opens.
    int roomid = 0;

    // Shown only for the room after the last opened one.
    void Init();
    // A touch on the button: the rewarded ad, then the room.
    void OnPress();

    void onPointerDown(engine::PointerEventData&) override { OnPress(); }

protected:
    void start() override;
};
