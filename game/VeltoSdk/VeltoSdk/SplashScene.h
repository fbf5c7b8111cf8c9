#pragma once
// The first scene's component: starts the publisher services, then loads build index 1 after its
// loading time of scaled game time.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Velto {

class SplashScene : public engine::Component {
public:
    static constexpr int NEXT_SCENE_BUILD_INDEX = 1;

    float timeLoading = 3.0f;

    void start() override;
    void update() override;
    // Marks the initialisation complete.
    void GameInit() { _initComplete = true; }

    bool _loadingComplete = false;
    bool _initComplete = false;

private:
    static engine::Routine DelayToLoading(engine::Handle<SplashScene> self, float seconds);
};

}  // namespace Velto
