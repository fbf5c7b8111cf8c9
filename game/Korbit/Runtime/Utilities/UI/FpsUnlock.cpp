/*
 * Hands the component's two frame-pacing values to the engine, vertical sync first.
 */
#include "Korbit/Runtime/Utilities/UI/FpsUnlock.h"

#include "engine/core/app.h"

namespace Korbit {

void FpsUnlock::UpdateSettings() {
    engine::Application::setVSyncCount(VSyncCount);
    engine::Application::setTargetFrameRate(TargetFPS);
}

}  // namespace Korbit
