#pragma once
// The cleaning scene's camera: pans by dragging when nothing is picked, scrolls at the screen
// edge while something is, and zooms to each phase.

#include "_Scripts/System/CameraUtilities.h"
#include "engine/tween/tween.h"

class CleanerCamera : public CameraUtilities {
public:
    // The scene's camera: the last one created, null once it is gone.
    static CleanerCamera* instance();

    void HandleUserInput() override;
    // Zooms to (aspect < 1 ? 8.25 : 9) / aspect and centres on (0, 0, -10) over 0.75 s.
    void ChangeCameraPhase(float aspect);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Tween zoom_;
    engine::Tween move_;
};
