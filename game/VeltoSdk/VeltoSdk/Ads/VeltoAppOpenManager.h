#pragma once
// Asks for an app-open ad each time the app comes back to the foreground; kept across scene loads.

#include "engine/core/object.h"

namespace Velto {

class VeltoAppOpenManager : public engine::Component {
public:
    static VeltoAppOpenManager* INSTANCE();
    // True until CheckShowAppOpenFirst consumes it, once per run.
    static bool& needShowAppOpenFirst();

    // Shows an app-open ad once per run when the remote ad timings ask for one at the first open.
    void CheckShowAppOpenFirst();

    void awake() override;
    void onApplicationPause(bool paused) override;
};

}  // namespace Velto
