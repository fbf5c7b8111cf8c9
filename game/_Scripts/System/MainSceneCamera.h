#pragma once
// The home scene's camera: drag-panning (unless a character is being dragged), pinch zoom and
// the tutorial's focus move.

#include "_Scripts/System/CameraUtilities.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

class MainCharacter;

class MainSceneCamera : public CameraUtilities {
public:
    // The last created home camera; null without one.
    static MainSceneCamera* instance();

    void HandleUserInput() override;
    // After 3 s, moves this object to the tutorial point and zooms all the way in, both over 2 s.
    void FocusTutorial3();

    // Designer fields.
    engine::Handle<engine::Transform> tut3Pos;
    engine::Handle<MainCharacter> character;
    // Set while the avatar or a visiting character is dragged; blocks drag-panning.
    bool isDragging = false;

protected:
    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void PinchZoom();

    engine::Sequence _focus;
};
