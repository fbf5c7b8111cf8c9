#pragma once
// The decoration scene's camera: eases to the room chosen. It takes no user input in this scene.

#include "_Scripts/System/CameraUtilities.h"

class EventManager;

class DecorCamera : public CameraUtilities {
public:
    // Hub "changeRoom": moves to the room.
    void ChangeRoom(int id);
    // Pans by dragging with nothing picked and scrolls at the edge while a prop is; nothing runs it.
    void HandleUserInput() override;

protected:
    void start() override;
    void update() override { UpdateCameraPosition(); }
    void onDestroy() override;

private:
    engine::Handle<EventManager> hub_;
};
