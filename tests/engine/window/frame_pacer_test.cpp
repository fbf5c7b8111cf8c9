/*
 * Drives the frame pacer with a clock that moves only when a test or the pacer's own waiting moves
 * it, so timing is checked without real delays. A frame is a beginFrame, which returns the time
 * step, followed by an endFrame, which waits out what is left of the period. The clock starts at
 * 100, hence the subtractions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/window/frame_pacer.h"
#include "support/stepped_clock.h"

namespace {

using engine::FramePacer;

using testing_support::SteppedClock;

TEST(FramePacer, DeltasFollowTheClockAndClampAtAQuarterSecond) {
    SteppedClock clock;
    FramePacer pacer(clock);
    const double at[] = {100, 100.01, 100.05, 100.55, 100.56, 110};
    // The first frame has no predecessor and gets one nominal period. The gap of 0.5 is cut to
    // 0.25, yet the next step is 0.01, so measuring goes on from the real time and the cut part is
    // dropped.
    const float expected[] = {1.0f / 60, 0.01f, 0.04f, 0.25f, 0.01f, 0.25f};
    for (int i = 0; i < 6; ++i) {
        clock.t = at[i];
        EXPECT_NEAR(pacer.beginFrame(60, 0, 60), expected[i], 1e-5) << "frame " << i;
    }
}

TEST(FramePacer, PacingHoldsTheTargetFrameRate) {
    struct Case {
        int target;
        double work;  // seconds each frame takes
        double end;   // where 60 frames end
    };
    // The work is shorter than the period in each case, so the wait shrinks by that amount: 60
    // frames at 30 per second end after 2 seconds with or without it. A target of -1 falls back to
    // the refresh rate.
    const Case cases[] = {{60, 0, 1}, {60, 0.005, 1}, {30, 0, 2}, {30, 0.02, 2}, {-1, 0, 1}};
    for (const Case& c : cases) {
        SteppedClock clock;
        FramePacer pacer(clock);
        for (int i = 0; i < 60; ++i) {
            const float dt = pacer.beginFrame(c.target, 0, 60);
            EXPECT_NEAR(dt, 1.0 / (c.target > 0 ? c.target : 60), 1e-5) << c.target << " frame " << i;
            clock.t += c.work;
            pacer.endFrame();
        }
        EXPECT_NEAR(clock.t - 100, c.end, 1e-6) << c.target;
        EXPECT_FALSE(pacer.wantsVSync());
    }
}

TEST(FramePacer, ALateFrameMovesTheScheduleInsteadOfRushingTheNextOnes) {
    SteppedClock clock;
    FramePacer pacer(clock);
    pacer.beginFrame(60, 0, 60);
    pacer.endFrame();
    pacer.beginFrame(60, 0, 60);
    clock.t += 0.1;  // a stall of six frames
    pacer.endFrame();
    std::vector<float> deltas;
    for (int i = 0; i < 4; ++i) {
        deltas.push_back(pacer.beginFrame(60, 0, 60));
        pacer.endFrame();
    }
    // The stall is reported once, in full. The following frames keep their normal length, where a
    // fixed schedule would have let them run without waiting until it caught up.
    EXPECT_NEAR(deltas[0], 0.1, 1e-5);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(deltas[static_cast<std::size_t>(i)], 1.0 / 60, 1e-5) << i;
}

TEST(FramePacer, VerticalSyncPacesWhenTheSyncCountIsAboveZero) {
    SteppedClock clock;
    FramePacer pacer(clock);
    // With a sync count of 1 the 75 Hz display decides and the target of 30 is ignored.
    EXPECT_NEAR(pacer.beginFrame(30, 1, 75), 1.0 / 75, 1e-6);
    EXPECT_TRUE(pacer.wantsVSync());
    clock.t += 1.0 / 75;  // the present waited for the display
    pacer.endFrame();
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_NEAR(pacer.beginFrame(30, 1, 75), 1.0 / 75, 1e-6);

    // A present that did not wait: the frame still takes most of a period.
    pacer.endFrame();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(pacer.beginFrame(30, 1, 75), 0.9 / 75, 1e-6);

    // A renderer without vertical sync: the pacer holds the refresh rate itself.
    pacer.setVSyncAvailable(false);
    const double start = clock.t;
    for (int i = 0; i < 75; ++i) {
        pacer.endFrame();
        pacer.beginFrame(30, 1, 75);
    }
    EXPECT_NEAR(clock.t - start, 1.0, 0.02);
}

TEST(FramePacer, FrameRatesByTargetSyncAndRefresh) {
    struct Case {
        int target, vSync, refresh, rate;
    };
    // A sync count divides the refresh rate, so 120 / 2 = 60, and an unknown refresh rate counts
    // as 60, so 60 / 4 = 15. Without sync a positive target wins.
    const Case cases[] = {
        {60, 0, 144, 60}, {30, 0, 60, 30}, {-1, 0, 60, 60}, {0, 0, 60, 60},
        {60, 1, 144, 144}, {60, 2, 120, 60}, {60, 1, 0, 60}, {60, 4, 0, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePacer::frameRate(c.target, c.vSync, c.refresh), c.rate) << c.target << " " << c.vSync << " " << c.refresh;
    EXPECT_EQ(FramePacer::knownRefreshRate(0), 60);
    EXPECT_EQ(FramePacer::knownRefreshRate(-1), 60);
    EXPECT_EQ(FramePacer::knownRefreshRate(90), 90);
}

TEST(FramePacer, RestingWaitsAndTheNextFrameStepsOneFrame) {
    SteppedClock clock;
    FramePacer pacer(clock);
    pacer.beginFrame(60, 0, 60);
    pacer.endFrame();
    for (int i = 0; i < 100; ++i) pacer.rest(0.05);
    // One frame plus 100 rests of 0.05 seconds. The rested 5 seconds do not show up in the next
    // step, not even as the quarter-second maximum.
    EXPECT_NEAR(clock.t - 100, 1.0 / 60 + 5, 1e-6);
    EXPECT_NEAR(pacer.beginFrame(60, 0, 60), 1.0 / 60, 1e-6);
}

}  // namespace
