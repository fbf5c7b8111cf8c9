#include "engine/window/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

double SteadyFrameClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyFrameClock::sleepUntil(double seconds) {
    using namespace std::chrono;
    std::this_thread::sleep_until(steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(seconds))));
}

int FramePacer::frameRate(int targetFrameRate, int vSyncCount, int refreshRate) {
    if (vSyncCount > 0) return std::max(1, knownRefreshRate(refreshRate) / vSyncCount);
    return targetFrameRate > 0 ? targetFrameRate : 60;
}

float FramePacer::beginFrame(int targetFrameRate, int vSyncCount, int refreshRate) {
    period_ = 1.0 / frameRate(targetFrameRate, vSyncCount, refreshRate);
    vSync_ = vSyncCount > 0;
    const double now = clock_.now();
    const double delta = started_ ? now - frameStart_ : period_;
    if (!started_) due_ = now;
    started_ = true;
    frameStart_ = now;
    return static_cast<float>(std::clamp(delta, 0.0, static_cast<double>(kMaxDelta)));
}

void FramePacer::endFrame() {
    // Each frame is due one period after the last was; once the loop has fallen more than a period
    // behind, the schedule starts again from this frame instead of running frames back to back.
    due_ = due_ + period_ >= frameStart_ ? due_ + period_ : frameStart_ + period_;
    // A present that waits for vertical sync has used up the frame; one that did not (some
    // renderers ignore the request) still gets most of a period, so the loop never spins.
    const double until = vSync_ && vSyncAvailable_ ? frameStart_ + period_ * kVSyncFloor : due_;
    if (clock_.now() < until) clock_.sleepUntil(until);
}

}  // namespace engine
