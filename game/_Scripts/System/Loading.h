#pragma once
// The boot screen: fills its loading bar, then loads the next scene.

#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tweens.h"

namespace engine {
class Slider;
}

class Loading : public engine::Component {
public:
    // Designer-set.
    float timeLoading = 3;
    std::string nextScene = "Game";
    // May be absent: then the next scene loads after timeLoading seconds.
    engine::Handle<engine::Slider> slider;

    bool _loadingComplete = false;
    bool _initComplete = false;

    // Replaces the current scene with nextScene.
    void Load();

    // Two routines nothing starts. A wait of timeLoading seconds that sets _loadingComplete (the
    // next frame then clears both flags and loads), and a load of nextScene in the background that
    // shows its progress on the slider until it is done.
    engine::Routine LoadingTime();
    engine::Routine LoadSceneAsync();

protected:
    void start() override;
    void update() override;
    void onDestroy() override { _bar.kill(); }

private:
    engine::Tween _bar;
};
