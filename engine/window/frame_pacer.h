#pragma once
// The real-time loop's clock work: each frame's delta from a clock, clamped so a stall does not
// jump game time, and the wait that holds the frame rate (or leaves it to vertical sync).

namespace engine {

// Seconds on a steady clock, and waiting on it; tests step one by hand.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double now() = 0;
    // Returns once now() has reached `seconds` (at once when it has).
    virtual void sleepUntil(double seconds) = 0;
};

// The process's steady clock.
class SteadyFrameClock final : public FrameClock {
public:
    double now() override;
    void sleepUntil(double seconds) override;
};

class FramePacer {
public:
    // The longest step one frame makes.
    static constexpr float kMaxDelta = 0.25f;
    // With vertical sync, the part of a period a frame takes at least.
    static constexpr double kVSyncFloor = 0.9;

    explicit FramePacer(FrameClock& clock) : clock_(clock) {}

    // A refresh rate the display did not tell (0 or less) reads as 60 Hz.
    static int knownRefreshRate(int hz) { return hz > 0 ? hz : 60; }
    // Frames a second the loop aims at: with vertical sync, the refresh rate divided by the sync
    // count; else the target frame rate, or 60 when it is 0 or less ("as the platform likes").
    static int frameRate(int targetFrameRate, int vSyncCount, int refreshRate);

    // Starts a frame: answers the time since the last frame started, at most kMaxDelta (the first
    // frame, and the first after rest(), step one frame's time).
    float beginFrame(int targetFrameRate, int vSyncCount, int refreshRate);
    // Ends a frame (after its present): waits until the next one is due; with vertical sync the
    // present waits, and the pacer only makes sure a frame takes 90% of a period.
    void endFrame();
    // No frame now (minimised): waits `seconds` on the clock, and the next frame steps one
    // frame's time, not the gap.
    void rest(double seconds) {
        clock_.sleepUntil(clock_.now() + seconds);
        started_ = false;
    }
    // Whether the present should wait for vertical sync, by the last frame's settings.
    bool wantsVSync() const { return vSync_; }
    // Where vertical sync is asked for but the renderer cannot do it, the pacer waits itself.
    void setVSyncAvailable(bool available) { vSyncAvailable_ = available; }

private:
    FrameClock& clock_;
    bool started_ = false;
    double frameStart_ = 0;
    double due_ = 0;
    double period_ = 1.0 / 60;
    bool vSync_ = false;
    bool vSyncAvailable_ = true;
};

}  // namespace engine
