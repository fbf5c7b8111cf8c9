/*
 * Plays tweens over simulated frames and checks three things: the value written, the order of
 * callbacks, and whether the handle is still active. A typical test makes a linear tween of the
 * fixture's `value` with floatTo, may attach `record` so that events land in `log`, moves time
 * with tick, and then compares. Since the tweens run straight, an expected value is the elapsed
 * share of the distance. Control calls such as complete, goTo and restart act between frames, so
 * several checks follow them without a tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// GoogleTest builds a new fixture for each test, so `value` is 0 and `log` is empty at the start.
// Tests that loop over cases inside one body have to reset both by hand.
class TweenTest : public testing_support::EngineTest {
protected:
    // A float tween of `value`, linear unless told otherwise.
    Tween floatTo(float end, float duration) {
        // The ease is set here because an untouched tween uses kDefaultEase, which is not linear.
        // A later setEase on the returned tween can still replace it, as the curve test does.
        return tweens::to([this] { return value; }, [this](float v) { value = v; }, end, duration).setEase(Ease::Linear);
    }
    // Records callbacks by name, in order.
    Tween& record(Tween& t, const std::string& tag = "") {
        // onUpdate is left out, so a frame that only moves the value adds nothing to the log. The
        // tag tells tweens apart when several share it.
        t.onStart([this, tag] { log.push_back(tag + "start"); })
            .onPlay([this, tag] { log.push_back(tag + "play"); })
            .onStepComplete([this, tag] { log.push_back(tag + "step"); })
            .onComplete([this, tag] { log.push_back(tag + "complete"); })
            .onKill([this, tag] { log.push_back(tag + "kill"); });
        return t;
    }
    // Frames last 0.1 s, so ten ticks play a tween of one second.
    void tick(int n = 1) { frames(n, 0.1f); }

    float value = 0;
    std::vector<std::string> log;
};

TEST_F(TweenTest, RunsFromTheCurrentValueToTheEndAndDies) {
    value = 2;
    Tween t = floatTo(4, 1);
    EXPECT_EQ(value, 2);
    // Half of the second covers half of the way from 2 to 4, which is 3.
    tick(5);
    EXPECT_NEAR(value, 3, 1e-4f);
    EXPECT_NEAR(t.elapsed(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(t.duration(), 1);
    tick(5);
    // The comparison is exact: the last frame has to write the end value itself, not an
    // interpolation that summed 0.1 s frames could leave slightly off.
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(tweens::activeCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    // Built without floatTo, so no ease is set and the default shows. OutQuad at half time gives 1
    // - 0.5 * 0.5 = 0.75, well apart from the linear 0.5.
    tweens::to([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1);
    tick(5);
    EXPECT_NEAR(value, easeValue(kDefaultEase, 0.5f), 1e-4f);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, StartValueCanBeGivenAndEndCanBeRelative) {
    value = 10;
    // startAt replaces the current 10, so the run is 0 to 20 and passes 10 at half time. Starting
    // from the current value would give 15.
    floatTo(20, 1).startAt(0.0f);
    tick(5);
    EXPECT_NEAR(value, 10, 1e-4f);

    float other = 5;
    // With setRelative the 3 is an offset from the start value, so the tween ends at 5 + 3 = 8.
    tweens::to([&] { return other; }, [&](float v) { other = v; }, 3.0f, 1).setEase(Ease::Linear).setRelative();
    tick(10);
    EXPECT_NEAR(other, 8, 1e-4f);
}

TEST_F(TweenTest, StartValueOfAnotherTypeIsIgnored) {
    value = 1;
    // A Vec2 cannot start a float tween, so the tween falls back to the current 1 and is at 2
    // halfway to 3.
    floatTo(3, 1).startAt(Vec2{9, 9});
    tick(5);
    EXPECT_NEAR(value, 2, 1e-4f);
}

TEST_F(TweenTest, FromTweenSetsTheGivenValueAtOnceAndReturnsToTheCurrent) {
    value = 1;
    // from() swaps the ends and writes the given value during the call, before a frame has passed.
    // The tween then runs from 5 back to the 1 it found.
    floatTo(5, 1).from();
    EXPECT_EQ(value, 5);
    tick(5);
    EXPECT_NEAR(value, 3, 1e-4f);
    tick(5);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, RelativeFromStartsAtCurrentPlusTheOffset) {
    value = 1;
    // setRelative comes first because from() writes at once and needs to know that 2 is an offset:
    // 1 + 2 = 3.
    floatTo(2, 1).setRelative().from();
    EXPECT_EQ(value, 3);
    tick(10);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, SnappingRoundsEveryStep) {
    floatTo(10, 1).setSnapping();
    tick(3);
    EXPECT_EQ(value, 3);
    step(0.05f);
    EXPECT_EQ(value, 4);  // 3.5 rounds to even
}

TEST_F(TweenTest, EveryValueKind) {
    int i = 0;
    Vec2 v2;
    Vec3 v3;
    Vec4 v4;
    // Black and white are both opaque, so alpha has to stay at 1 while the other channels move.
    Color c = Color::black();
    tweens::to([&] { return i; }, [&](int x) { i = x; }, 10, 1).setEase(Ease::Linear);
    tweens::to([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{2, 4}, 1).setEase(Ease::Linear);
    tweens::to([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{2, 4, 6}, 1).setEase(Ease::Linear);
    tweens::to([&] { return v4; }, [&](Vec4 x) { v4 = x; }, Vec4{2, 4, 6, 8}, 1).setEase(Ease::Linear);
    tweens::to([&] { return c; }, [&](Color x) { c = x; }, Color::white(), 1).setEase(Ease::Linear);
    tick(5);
    EXPECT_EQ(i, 5);
    EXPECT_NEAR(v2.y, 2, 1e-4f);
    EXPECT_NEAR(v3.z, 3, 1e-4f);
    EXPECT_NEAR(v4.w, 4, 1e-4f);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 1, 1e-6f);
}

TEST_F(TweenTest, CounterCallsBackWithWholeNumbers) {
    std::vector<int> seen;
    // Each 0.1 s frame is a fifth of the run and takes off 2. The start value 10 is not reported;
    // the first call comes with the first movement.
    tweens::counter(10, 0, 0.5f, [&](int v) { seen.push_back(v); }).setEase(Ease::Linear);
    tick(5);
    EXPECT_EQ(seen, (std::vector<int>{8, 6, 4, 2, 0}));
}

TEST_F(TweenTest, DelayHoldsTheStartAndCarriesTheRemainder) {
    Tween t = floatTo(1, 1).setDelay(0.25f);
    record(t);
    // After 0.2 s the delay of 0.25 s still holds, and not even onStart has fired. The third frame
    // reaches 0.3 s and plays the 0.05 s left over at once, so no time is lost to frame
    // boundaries.
    tick(2);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(log.empty());
    tick(1);
    EXPECT_NEAR(value, 0.05f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play"}));
}

TEST_F(TweenTest, ValueIsReadWhenTheTweenStartsNotWhenMade) {
    floatTo(10, 1).setDelay(0.3f);
    tick(1);
    // The change falls inside the delay, so the tween picks up 5 as its start. After 0.8 s in
    // total it has played 0.5 s and is halfway from 5 to 10; a start read at creation would give
    // 5.
    value = 5;
    tick(7);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
}

// One row of the loop table. Where `at` holds one sample more than the loops need, it checks that
// a finished tween leaves the value alone.
struct LoopCase {
    LoopType type;
    int loops;
    std::vector<float> at;  // value after each 0.5 s
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    // Samples on a loop boundary show the end of the pass just played: Restart reads 1 after one
    // second, not 0. Yoyo with an even count ends back at the start, and Incremental begins each
    // pass where the last one ended.
    const LoopCase cases[] = {
        {LoopType::Restart, 2, {0.5f, 1, 0.5f, 1, 1}},
        {LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0, 0}},
        {LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
        {LoopType::Incremental, 3, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3}},
    };
    for (const auto& c : cases) {
        // Puts type and count into one number, so a failure message tells the cases apart.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        value = 0;
        int steps = 0;
        Tween t = floatTo(1, 1).setLoops(c.loops, c.type).onStepComplete([&] { ++steps; });
        for (float expected : c.at) {
            tick(5);
            EXPECT_NEAR(value, expected, 1e-4f);
        }
        EXPECT_EQ(steps, c.loops);
        EXPECT_FALSE(t.isActive());
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int steps = 0, completes = 0;
    Tween t = floatTo(1, 0.5f).setLoops(-1, LoopType::Yoyo).onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
    tick(32);
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t.isActive());
    // An endless tween has no total length and reports -1 instead.
    EXPECT_EQ(t.duration(), -1);
    EXPECT_NEAR(value, 0.4f, 1e-3f);  // 3.2 s: seventh pass, going out
}

TEST_F(TweenTest, LongFrameCrossesSeveralLoopsAndFiresEachStep) {
    int steps = 0;
    floatTo(1, 0.1f).setLoops(5).onStepComplete([&] { ++steps; });
    // One frame of 0.35 s covers three passes of 0.1 s and half of the fourth. onStepComplete has
    // to fire once for each pass, not once for the frame.
    step(0.35f);
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenTest, PlaysBackwardsFromMidFlightToTheStartAndStops) {
    Tween t = floatTo(1, 1);
    record(t);
    tick(6);
    t.playBackwards();
    EXPECT_TRUE(t.isBackwards());
    tick(3);
    EXPECT_NEAR(value, 0.3f, 1e-4f);
    // Five more frames run past the start. The tween stops at 0 and logs a step, but neither
    // complete nor kill, so it stays usable even though auto kill is on. Reaching the end after
    // playForward does kill it.
    tick(5);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play", "step"}));  // it never paused
    t.playForward();
    tick(10);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, NonAutoKillTweenRunsForwardAndBackAgain) {
    Tween t = floatTo(1, 0.5f).setAutoKill(false);
    record(t);
    tick(6);
    EXPECT_TRUE(t.isComplete());
    EXPECT_TRUE(t.isActive());
    t.playForward();  // already at the end: nothing
    tick(1);
    EXPECT_EQ(value, 1);
    // The tween had stopped at its end, so turning it round logs a second "play", unlike a
    // reversal in mid-flight. Arriving back at the start logs a step without a complete.
    t.playBackwards();
    tick(5);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play", "step", "complete", "play", "step"}));
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresCompleteThenKill) {
    Tween t = floatTo(1, 1);
    record(t);
    tick(2);
    // Jumping to the end logs no "step", while arriving there by time logs one before "complete".
    // Everything happens inside the call, with no frame needed.
    t.complete();
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play", "complete", "kill"}));
}

TEST_F(TweenTest, CompleteBeforeStartStillReachesTheEnd) {
    value = 3;
    Tween t = floatTo(1, 1).setAutoKill(false).setLoops(3, LoopType::Yoyo);
    // No frame has run, so the start value has not been read in an update yet. Three yoyo passes
    // are an odd number and finish at the end value 1; two would finish back at 3.
    t.complete();
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(t.isComplete());
    EXPECT_EQ(t.completedLoops(), 3);
}

TEST_F(TweenTest, KillRules) {
    struct Case {
        bool complete;
        std::vector<std::string> expected;
        float value;
    };
    // A plain kill leaves the value where it was, at 0.2 after two frames. kill(true) first moves
    // it to the end and fires complete before kill.
    const Case cases[] = {{false, {"start", "play", "kill"}, 0.2f}, {true, {"start", "play", "complete", "kill"}, 1}};
    for (const auto& c : cases) {
        value = 0;
        log.clear();
        Tween t = floatTo(1, 1);
        record(t);
        tick(2);
        t.kill(c.complete);
        EXPECT_EQ(log, c.expected);
        EXPECT_NEAR(value, c.value, 1e-4f);
        // Calls on a dead handle do nothing, so neither the log nor the value may change from here
        // on.
        t.kill();
        t.complete();
        tick(3);
        EXPECT_EQ(log, c.expected);
        EXPECT_NEAR(value, c.value, 1e-4f);
    }
}

TEST_F(TweenTest, ZeroDurationCompletesWithItsCallbacksOnTheFirstUpdate) {
    // Making the tween writes nothing. The first frame then runs the whole life in order, with
    // update between play and step.
    Tween t = floatTo(7, 0).onUpdate([this] { log.push_back("update"); });
    record(t);
    EXPECT_EQ(value, 0);
    tick();
    EXPECT_EQ(value, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play", "update", "step", "complete", "kill"}));
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, PausePlayRestartAndGoTo) {
    Tween t = floatTo(1, 1).setAutoKill(false);
    record(t);
    tick(3);
    t.pause();
    tick(3);
    EXPECT_NEAR(value, 0.3f, 1e-4f);
    EXPECT_FALSE(t.isPlaying());
    t.play();
    tick(2);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // goTo moves the value at once and leaves the tween paused unless its second argument is true.
    t.goTo(0.8f);
    EXPECT_NEAR(value, 0.8f, 1e-4f);
    EXPECT_FALSE(t.isPlaying());
    t.goTo(0.25f, true);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    tick();
    EXPECT_NEAR(value, 0.35f, 1e-4f);
    log.clear();
    // restart() rewinds the value before the next frame and makes onStart and onPlay fire again,
    // which is why the log is cleared first.
    t.restart();
    EXPECT_EQ(value, 0);
    tick(1);
    EXPECT_NEAR(value, 0.1f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play"}));
}

TEST_F(TweenTest, RestartPutsAnExplicitStartBackAtOnce) {
    value = 5;
    Tween t = floatTo(0.9f, 0.1f).startAt(1.0f).setAutoKill(false).setUpdate(true);
    // The explicit start 1 has to replace the 5 during the call itself. The pause that follows
    // then holds it there for three frames.
    t.restart();
    t.pause();
    EXPECT_EQ(value, 1);
    tick(3);
    EXPECT_EQ(value, 1);
    t.playForward();
    tick(1);
    EXPECT_NEAR(value, 0.9f, 1e-5f);
    t.playBackwards();
    tick(1);
    EXPECT_NEAR(value, 1, 1e-5f);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroUnscaledOnesRun) {
    float scaled = 0, unscaled = 0;
    tweens::to([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1).setEase(Ease::Linear);
    tweens::to([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1).setEase(Ease::Linear).setUpdate(true);
    Time::setTimeScale(0);
    tick(5);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    // At scale 2 a frame of 0.1 s counts as 0.2 s for the scaled tween, while the unscaled one
    // goes on from 0.5 by 0.1.
    Time::setTimeScale(2);
    tick(1);
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.6f, 1e-4f);
}

TEST_F(TweenTest, OwnTimeScaleSpeedsOneTween) {
    floatTo(1, 1).setTimeScale(2);
    tick(2);
    EXPECT_NEAR(value, 0.4f, 1e-4f);
}

TEST_F(TweenTest, LateAndFixedUpdates) {
    struct Probe : Component {
        float* v = nullptr;
        // The tween cannot produce -1, so reading 0 later proves that lateUpdate ran and that it
        // ran before the tween moved.
        float seenInUpdate = -1, seenInLate = -1;
        void update() override { seenInUpdate = *v; }
        void lateUpdate() override { seenInLate = *v; }
    };
    auto* probe = GameObject::create("probe")->addComponent<Probe>();
    probe->v = &value;
    floatTo(1, 1).setUpdate(UpdateType::Late);
    tick(1);
    EXPECT_EQ(probe->seenInLate, 0);  // late tweens move after the components' late update
    EXPECT_NEAR(value, 0.1f, 1e-4f);

    float fixed = 0;
    tweens::to([&] { return fixed; }, [&](float v) { fixed = v; }, 1.0f, 1).setEase(Ease::Linear).setUpdate(UpdateType::Fixed);
    step(0.05f);  // two fixed steps of 0.02
    EXPECT_NEAR(fixed, 0.04f, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenBeforeItTouchesAnything) {
    GameObject* go = GameObject::create("target");
    int writes = 0;
    // setTarget ties the tween's life to the object. After the destroy, the next frame kills the
    // tween without calling onUpdate or the setter.
    Tween t = floatTo(1, 1).setTarget(go).onUpdate([&] { ++writes; });
    record(t);
    tick(2);
    EXPECT_EQ(writes, 2);
    destroy(go);
    tick(1);
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(log.back(), "kill");
    EXPECT_NEAR(value, 0.2f, 1e-4f);
}

TEST_F(TweenTest, ControlCallsAfterTheTargetDiedKillWithoutWriting) {
    struct Case {
        const char* name;
        void (*call)(Tween&);
    };
    // Each of these calls would normally write the value. With the target gone they all end in a
    // kill, and even complete() and kill(true) log no "complete".
    const Case cases[] = {
        {"complete", [](Tween& t) { t.complete(); }},
        {"kill(true)", [](Tween& t) { t.kill(true); }},
        {"goTo", [](Tween& t) { t.goTo(0.9f); }},
        {"restart", [](Tween& t) { t.restart(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        log.clear();
        GameObject* go = GameObject::create("target");
        Tween t = floatTo(1, 1).setTarget(go);
        record(t);
        tick(2);
        destroy(go);
        // No frame passes between the destroy and this call, so the call itself has to notice the
        // dead target.
        c.call(t);
        EXPECT_FALSE(t.isActive());
        EXPECT_NEAR(value, 0.2f, 1e-4f);
        EXPECT_EQ(log, (std::vector<std::string>{"start", "play", "kill"}));
    }
}

TEST_F(TweenTest, KillByTargetAndById) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    Tween ta1 = floatTo(1, 1).setTarget(a);
    // Targets are matched by the exact object: killing by the GameObject leaves a tween on its
    // Transform running.
    Tween ta2 = floatTo(1, 1).setTarget(a->transform());
    Tween tb = floatTo(1, 1).setTarget(b).setId("fade");
    Tween other = floatTo(1, 1).setId("fade");
    EXPECT_TRUE(tweens::isTweening(a));
    EXPECT_EQ(tweens::kill(a), 1);
    EXPECT_FALSE(ta1.isActive());
    EXPECT_TRUE(ta2.isActive());
    EXPECT_FALSE(tweens::isTweening(a));
    // Ids are matched whatever the target, so the tween on b and the one without a target both go.
    // Passing true completes them first, which puts the value at 1.
    EXPECT_EQ(tweens::killById("fade", true), 2);
    EXPECT_FALSE(tb.isActive());
    EXPECT_FALSE(other.isActive());
    EXPECT_EQ(value, 1);
    tweens::killAll();
    EXPECT_FALSE(ta2.isActive());
    EXPECT_EQ(tweens::activeCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringAnUpdate) {
    float made = 0;
    Tween victim = floatTo(5, 1);
    Tween made2;
    Tween killer = tweens::to([] { return 0.0f; }, [](float) {}, 1.0f, 1).onUpdate([&] {
        victim.kill();
        // An empty handle tests false, so only the first call creates a tween, although this
        // callback runs again on the next frame.
        if (!made2) made2 = tweens::to([&] { return made; }, [&](float v) { made = v; }, 1.0f, 1).setEase(Ease::Linear);
    });
    // killer sits after victim in the update order; a second killer kills itself.
    Tween self;
    // `self` is declared before it is assigned so that the lambda can capture it by reference and
    // find the finished handle when it runs.
    self = floatTo(1, 1).onUpdate([&] { self.kill(); });
    for (int i = 0; i < 200; ++i) floatTo(1, 1).setTarget(GameObject::create("x"));  // grow the pool
    tick(1);
    EXPECT_FALSE(victim.isActive());
    EXPECT_FALSE(self.isActive());
    EXPECT_TRUE(made2.isActive());
    EXPECT_EQ(made, 0);  // new tweens move from the next frame
    tick(1);
    EXPECT_NEAR(made, 0.1f, 1e-4f);
    EXPECT_TRUE(killer.isActive());
}

TEST_F(TweenTest, CallbackThatRestartsItsOwnTweenOnCompletion) {
    int completes = 0;
    Tween t;
    t = floatTo(1, 0.2f).setAutoKill(false).onComplete([&] {
        // Each run takes two frames, so three completions use six of the ten. Without auto kill
        // the tween is still there afterwards to answer isComplete().
        if (++completes < 3) t.restart();
    });
    tick(10);
    EXPECT_EQ(completes, 3);
    EXPECT_TRUE(t.isComplete());
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedWithTheTargetsNameAndTheTweenGoesOn) {
    Log::Capture capture;
    GameObject* go = GameObject::create("Thrower");
    // The exception must not leave the update loop or stop the tween. A run of 0.3 s has at least
    // three updates, and each logs its own error.
    floatTo(1, 0.3f).setTarget(go).onUpdate([] { throw std::runtime_error("boom"); });
    tick(5);
    EXPECT_EQ(value, 1);
    EXPECT_GE(capture.count(LogLevel::Error, "Thrower: exception in tween callback: boom"), 3);
}

TEST_F(TweenTest, StaleHandlesDoNotReachAReusedSlot) {
    Tween old = floatTo(1, 0.1f);
    tick(2);
    EXPECT_FALSE(old.isActive());
    Tween fresh = floatTo(2, 1);
    // The finished tween's slot is free for the next one, so the old handle must not act on
    // whatever lives there now. An empty handle takes the same calls without effect.
    old.kill();
    old.complete();
    EXPECT_TRUE(fresh.isActive());
    EXPECT_FALSE(Tween().isActive());
    Tween().kill();
}

TEST_F(TweenTest, PoolReusesSlotsOfFinishedTweens) {
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 500; ++i) floatTo(1, 0.1f);
        EXPECT_EQ(tweens::activeCount(), 500);
        // Two frames outlast a tween of 0.1 s, so each round has to start again from a count of
        // zero.
        tick(2);
        EXPECT_EQ(tweens::activeCount(), 0);
    }
}

TEST_F(TweenTest, HandleFromAnEarlierRunIsDead) {
    Tween t = floatTo(1, 1);
    // This is the fixture's restart, which begins a new run, not the restart of a tween. A handle
    // from before it must not reach tweens made after it.
    restart();
    EXPECT_FALSE(t.isActive());
    Tween fresh = floatTo(1, 1);
    t.kill();
    EXPECT_TRUE(fresh.isActive());
}

TEST_F(TweenTest, AutoPlayDefaultCanBeTurnedOff) {
    tweens::setDefaultAutoPlay(false);
    Tween t = floatTo(1, 1);
    tick(3);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(t.isPlaying());
    t.play();
    tick(1);
    EXPECT_NEAR(value, 0.1f, 1e-4f);
    // The default lasts for one run only: starting a new run turns auto play on again.
    restart();
    EXPECT_TRUE(tweens::defaultAutoPlay());
}

TEST_F(TweenTest, CurveShapesTheProgress) {
    // The curve already reaches 1 at its middle key, so half the time gives the full 10, where a
    // linear ease would give 5.
    floatTo(10, 1).setEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}}));
    tick(5);
    EXPECT_NEAR(value, 10, 1e-3f);
}

}  // namespace
