/*
 * Checks when delayed calls fire, which clock they follow and what stops them. A delayed call is a
 * tween, so loops, update callbacks, targets and kill work on it as on others. The tests move time
 * on by hand and count the calls in captured locals.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class DelayedCallTest : public testing_support::EngineTest {};

TEST_F(DelayedCallTest, FiresOnceAfterTheDelay) {
    int calls = 0;
    Tween t = tweens::delayedCall(0.3f, [&] { ++calls; });
    frames(2, 0.1f);
    EXPECT_EQ(calls, 0);
    frames(1, 0.1f);
    EXPECT_EQ(calls, 1);
    frames(5, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(DelayedCallTest, AtTimeScaleZeroOnlyTheUnscaledOneFires) {
    int scaled = 0, unscaled = 0;
    tweens::delayedCall(0.3f, [&] { ++scaled; });
    // The last argument selects unscaled time, which runs on while the time scale is 0.
    tweens::delayedCall(0.3f, [&] { ++unscaled; }, true);
    Time::setTimeScale(0);
    seconds(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    Time::setTimeScale(1);
    // No scaled time passed during the stop, so the first call still has its full 0.3 s to wait.
    seconds(0.3f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(DelayedCallTest, KilledBeforeItFiresNeverFires) {
    int calls = 0;
    Tween t = tweens::delayedCall(0.3f, [&] { ++calls; });
    frames(1, 0.1f);
    t.kill();
    seconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallTest, EndlessLoopCallsEachPeriodAndUpdatesEachFrame) {
    int calls = 0, updates = 0;
    Tween t = tweens::delayedCall(1, [&] { ++calls; }).setLoops(-1).onUpdate([&] { ++updates; });
    // 3.5 s hold three full periods of 1 s, while the update callback runs in each of the 35
    // frames.
    frames(35, 0.1f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(updates, 35);
    t.kill();
    frames(10, 0.1f);
    EXPECT_EQ(calls, 3);
}

TEST_F(DelayedCallTest, ZeroDelayFiresOnTheFirstUpdate) {
    int calls = 0;
    tweens::delayedCall(0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    step(0.01f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, CallbackMayStartTheNextDelayedCall) {
    int calls = 0;
    // Refers to itself by reference, so it must outlive the calls it starts. They fire at about
    // 0.2, 0.4 and 0.6 s, and the count then ends the chain.
    std::function<void()> again = [&] {
        if (++calls < 3) tweens::delayedCall(0.2f, again);
    };
    tweens::delayedCall(0.2f, again);
    seconds(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(DelayedCallTest, DiesWithItsTarget) {
    GameObject* go = GameObject::create("owner");
    int calls = 0;
    tweens::delayedCall(0.2f, [&] { ++calls; }).setTarget(go);
    destroy(go);
    seconds(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
