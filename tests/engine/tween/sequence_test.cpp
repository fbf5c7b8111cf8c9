/*
 * Checks how a sequence places tweens, intervals and callbacks on one timeline and plays them
 * forwards, backwards, looped, nested and by jumps. Most tests build children with the fixture's
 * item(), which writes a named value and notes when it starts and ends, then advance time by hand
 * and compare the notes with the timeline. A child is written only once the timeline reaches it,
 * so a missing entry in the value map means not yet started. Children must be added before the
 * sequence starts.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class SequenceTest : public testing_support::EngineTest {
protected:
    // A linear tween of a named value from 0 to 1.
    Tween item(const std::string& name, float duration) {
        // Reads a missing name as 0 without inserting it, so that values.count() still tells
        // whether the tween has ever written.
        return tweens::to([this, name] { return values.count(name) ? values.at(name) : 0.0f; }, [this, name](float v) { values[name] = v; }, 1.0f, duration)
            .setEase(Ease::Linear)
            .onStart([this, name] { starts[name] = Time::time(); })
            .onComplete([this, name] { ends[name] = Time::time(); });
    }
    // Keyed by the item's name, so reusing a name within a test overwrites the earlier entry. The
    // items' lambdas reach these maps through the fixture.
    std::map<std::string, float> values, starts, ends;
};

// Append puts an item at the current end, join gives it the start of the item added last, and
// insert takes a fixed time. Joined and inserted items lengthen the sequence only if they end
// after everything else; none does here.
TEST_F(SequenceTest, TimingOfAppendJoinInsertIntervalsAndCallbacks) {
    std::map<std::string, float> calls;
    Sequence s = tweens::sequence();
    s.append(item("A", 1))                                        // 0 .. 1
        .join(item("B", 0.5f))                                    // with A: 0 .. 0.5
        .appendInterval(0.5f)                                     // 1 .. 1.5
        .append(item("C", 1))                                     // 1.5 .. 2.5
        .insert(0.25f, item("D", 0.5f))                           // 0.25 .. 0.75
        .appendCallback([&] { calls["end"] = Time::time(); })     // 2.5
        .insertCallback(1.2f, [&] { calls["mid"] = Time::time(); })
        .join(item("E", 0.5f))                                    // with the last callback: 1.2 .. 1.7
        .prependInterval(0.5f);                                   // everything 0.5 later
    // The last tween ends at 2.5 and the prepended interval moves everything by 0.5.
    EXPECT_FLOAT_EQ(s.duration(), 3.0f);

    struct Row {
        const char* name;
        float start, end;
    };
    const Row table[] = {{"A", 0.5f, 1.5f}, {"B", 0.5f, 1.0f}, {"C", 2.0f, 3.0f}, {"D", 0.75f, 1.25f}, {"E", 1.7f, 2.2f}};
    const float dt = 0.05f;
    // Runs a little past 3.0, so that the last callbacks have a frame to fire in.
    seconds(3.2f, dt);
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(starts.count(r.name));
        // Callbacks fire in the first frame at or past their time.
        EXPECT_GE(starts[r.name], r.start - 1e-4f);
        EXPECT_LT(starts[r.name], r.start + dt + 1e-4f);
        EXPECT_GE(ends[r.name], r.end - 1e-4f);
        EXPECT_LT(ends[r.name], r.end + dt + 1e-4f);
        EXPECT_EQ(values[r.name], 1);
    }
    // Placed at 1.2 and then moved by the prepended 0.5, to 1.7.
    EXPECT_NEAR(calls["mid"], 1.7f, dt + 1e-4f);
    EXPECT_NEAR(calls["end"], 3.0f, dt + 1e-4f);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, ChildValuesFollowTheSequenceTime) {
    Sequence s = tweens::sequence();
    s.append(item("A", 1)).append(item("B", 1));
    frames(5, 0.1f);
    EXPECT_NEAR(values["A"], 0.5f, 1e-4f);
    EXPECT_EQ(values.count("B"), 0u);  // not reached, not touched
    // 1.5 s in total: A is done and B is half way through its second.
    frames(10, 0.1f);
    EXPECT_EQ(values["A"], 1);
    EXPECT_NEAR(values["B"], 0.5f, 1e-4f);
}

TEST_F(SequenceTest, NestedTweensKeepTheirOwnEasesAndLoops) {
    Sequence s = tweens::sequence();
    s.append(item("A", 0.5f).setLoops(2, LoopType::Yoyo)).append(item("B", 1).setEase(Ease::InQuad));
    // Two loops of 0.5 s and then 1 s.
    EXPECT_FLOAT_EQ(s.duration(), 2.0f);
    frames(5, 0.1f);
    EXPECT_NEAR(values["A"], 1, 1e-4f);
    frames(3, 0.1f);
    // At 0.8 s A is 0.3 s into its way back: 1 - 0.3 / 0.5 = 0.4.
    EXPECT_NEAR(values["A"], 0.4f, 1e-4f);
    frames(7, 0.1f);
    EXPECT_NEAR(values["A"], 0, 1e-4f);
    // B is half way at 1.5 s, and InQuad gives 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(values["B"], 0.25f, 1e-4f);
}

TEST_F(SequenceTest, NestedDelayAndEndlessLoopsCountInsideTheSequence) {
    Sequence s = tweens::sequence();
    s.append(item("A", 0.5f).setDelay(0.5f).setLoops(-1));
    // An endless loop inside a sequence counts as a single pass, so 0.5 s of delay and 0.5 s of
    // tween make 1 s. Otherwise the sequence could never end.
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    // Only the delay has passed, so A has not been written yet.
    frames(5, 0.1f);
    EXPECT_EQ(values.count("A"), 0u);
    frames(6, 0.1f);
    EXPECT_EQ(values["A"], 1);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, SequenceLoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        std::vector<float> at;  // A after each 0.5 s
        int callbacks;
    };
    // Going back over a yoyo pass leaves the callback at the end without reaching it again.
    const Case cases[] = {{LoopType::Restart, {0.5f, 1, 0.5f, 1}, 2}, {LoopType::Yoyo, {0.5f, 1, 0.5f, 0}, 1}};
    for (const auto& c : cases) {
        // Both cases use the name A, so the first one's end value must not leak into the second.
        values.clear();
        int calls = 0, steps = 0;
        Sequence s = tweens::sequence();
        s.append(item("A", 1)).appendCallback([&] { ++calls; });
        s.setLoops(2, c.type).onStepComplete([&] { ++steps; });
        // Each check falls on the middle or the end of a pass. A pass that ends on a frame shows
        // its end value there, so Restart reads 1 after 1 s and not 0.
        for (float v : c.at) {
            frames(5, 0.1f);
            EXPECT_NEAR(values["A"], v, 1e-4f);
        }
        EXPECT_EQ(calls, c.callbacks);
        // Unlike the callback on the timeline, the step callback counts both passes, the backward
        // one included.
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(s.isActive());
    }
}

TEST_F(SequenceTest, ReversedOpeningAtHalfSpeedTakesTwiceAsLong) {
    // The popup pattern: an opening played forwards, kept, then played backwards slower.
    int passes = 0;
    Sequence s = tweens::sequence();
    // Without switching auto-kill off, the sequence would be gone once complete and could not be
    // played backwards.
    s.append(item("A", 0.2f)).setAutoKill(false).onStepComplete([&] { ++passes; });
    seconds(0.2f, 0.05f);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(s.isComplete());
    s.setTimeScale(0.5f);
    s.playBackwards();
    // At half speed 0.2 s covers 0.1 s of the timeline, half of the opening, so A reads 0.5 and
    // the pass is not over.
    seconds(0.2f, 0.05f);
    EXPECT_NEAR(values["A"], 0.5f, 1e-4f);
    EXPECT_EQ(passes, 1);
    seconds(0.2f, 0.05f);
    EXPECT_EQ(values["A"], 0);
    // Arriving back at the start counts as a finished pass too.
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(s.isActive());
    // Plays forwards again from the start, so the backward direction does not stick; the time
    // scale is set back separately.
    s.restart();
    s.setTimeScale(1);
    seconds(0.2f, 0.05f);
    EXPECT_EQ(values["A"], 1);
    EXPECT_EQ(passes, 3);
}

TEST_F(SequenceTest, BackwardsFromMidFlightRunsChildrenAndCallbacksInReverse) {
    std::vector<std::string> log;
    Sequence s = tweens::sequence();
    s.appendCallback([&] { log.push_back("at0"); })
        .append(item("A", 1))
        .appendCallback([&] { log.push_back("at1"); })
        .append(item("B", 1));
    frames(15, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"at0", "at1"}));
    // Turns round at 1.5 s. Ten frames lead back to 0.5 s, which undoes B completely and crosses
    // the callback at 1 s a second time.
    s.playBackwards();
    frames(10, 0.1f);
    EXPECT_NEAR(values["A"], 0.5f, 1e-4f);
    EXPECT_EQ(values["B"], 0);
    EXPECT_EQ(log, (std::vector<std::string>{"at0", "at1", "at1"}));
    // Only 0.5 s is left, so the sequence reaches its start, fires the callback there and stops by
    // itself.
    frames(10, 0.1f);
    EXPECT_EQ(values["A"], 0);
    EXPECT_EQ(log.back(), "at0");
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SequenceTest, ChainedRelativeMovesContinueFromEachOther) {
    Transform* tf = GameObject::create("mover")->transform();
    tf->setLocalPosition({3, 0, 0});
    Sequence s = tweens::sequence();
    // Each relative move takes its start when it begins, not when it is created. The first goes
    // from 3 to 4 and the second from 4 to 5, so x is 4.5 after 1.5 s.
    s.append(tweens::localMove(tf, {1, 0, 0}, 1).setRelative().setEase(Ease::Linear))
        .append(tweens::localMove(tf, {1, 0, 0}, 1).setRelative().setEase(Ease::Linear));
    frames(15, 0.1f);
    EXPECT_NEAR(tf->localPosition().x, 4.5f, 1e-4f);
    frames(6, 0.1f);
    EXPECT_NEAR(tf->localPosition().x, 5, 1e-4f);
}

TEST_F(SequenceTest, FlipBookOfCallbacksAndIntervals) {
    std::vector<std::pair<int, float>> shown;
    Sequence s = tweens::sequence();
    for (int i = 0; i < 3; ++i)
        s.appendCallback([&, i] { shown.push_back({i, Time::time()}); }).appendInterval(1.0f / 30);
    bool done = false;
    s.onComplete([&] { done = true; });
    const float dt = 1.0f / 120;
    // The first callback sits at time 0, so a single short frame is enough to fire it.
    step(dt);
    ASSERT_EQ(shown.size(), 1u);
    // Brings the total to 0.1 s, the length of three intervals, which passes the callbacks at 1/30
    // and 2/30 and completes the sequence.
    seconds(0.1f - dt, dt);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NEAR(shown[1].second, 1.0f / 30, dt);
    EXPECT_NEAR(shown[2].second, 2.0f / 30, dt);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstUpdate) {
    bool done = false;
    // Without items the duration is 0, so the first update already reaches the end.
    tweens::sequence().onComplete([&] { done = true; });
    step(0.01f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, PrependPutsATweenFirst) {
    Sequence s = tweens::sequence();
    s.append(item("A", 1)).prepend(item("B", 0.5f));
    seconds(1.6f, 0.05f);
    // The first frame ends at 0.05 s, and that is the time the start callback sees.
    EXPECT_NEAR(starts["B"], 0.05f, 1e-4f);
    // Prepending B moves A from 0 to 0.5.
    EXPECT_NEAR(starts["A"], 0.5f, 1e-4f);
}

TEST_F(SequenceTest, ChildWhoseTargetDiesIsSkippedAndTheRestRuns) {
    GameObject* go = GameObject::create("child target");
    int writes = 0;
    Sequence s = tweens::sequence();
    // Both children run side by side from 0 to 1 s; only the first is tied to the object that gets
    // destroyed.
    s.append(tweens::to([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1).setTarget(go)).join(item("A", 1));
    frames(3, 0.1f);
    destroy(go);
    frames(10, 0.1f);
    // One write for each of the three frames before the object died and none after, while A runs
    // on to its end.
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(values["A"], 1);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildren) {
    // The handle is kept to look at the child after its parent has been killed.
    Tween child = item("A", 1);
    Sequence s = tweens::sequence();
    s.append(child);
    frames(2, 0.1f);
    s.kill();
    EXPECT_FALSE(child.isActive());
    EXPECT_EQ(tweens::activeCount(), 0);
}

TEST_F(SequenceTest, ATweenJoinsOneSequenceOnlyAndNotAfterItStarted) {
    Log::Capture capture;
    Tween a = item("A", 1);
    Sequence s1 = tweens::sequence();
    Sequence s2 = tweens::sequence();
    s1.append(a);
    // Already owned by the first sequence, so it is refused with a warning and the second sequence
    // stays empty.
    s2.append(a);
    EXPECT_FLOAT_EQ(s2.duration(), 0);
    frames(1, 0.1f);
    // After the first frame the sequence has started and takes no more items, so its duration
    // stays 1.
    s1.append(item("B", 1));
    EXPECT_FLOAT_EQ(s1.duration(), 1);
    Sequence s3 = tweens::sequence();
    // A sequence that has started cannot be nested in another either, which makes the third
    // warning.
    s3.append(s1);
    EXPECT_FLOAT_EQ(s3.duration(), 0);
    EXPECT_EQ(capture.count(LogLevel::Warning, "sequence"), 3);
}

TEST_F(SequenceTest, NestedSequenceRunsInsideAnother) {
    Sequence inner = tweens::sequence();
    inner.append(item("A", 0.5f)).append(item("B", 0.5f));
    Sequence outer = tweens::sequence();
    outer.appendInterval(0.5f).append(inner);
    // The interval of 0.5 s and the inner sequence's 1 s.
    EXPECT_FLOAT_EQ(outer.duration(), 1.5f);
    // At 1 s the inner sequence is at 0.5 s: A has just ended and B has not been touched.
    frames(10, 0.1f);
    EXPECT_EQ(values["A"], 1);
    EXPECT_EQ(values.count("B"), 0u);
    frames(5, 0.1f);
    EXPECT_EQ(values["B"], 1);
}

TEST_F(SequenceTest, SequenceDelayHoldsEverything) {
    Sequence s = tweens::sequence();
    s.append(item("A", 1)).setDelay(0.5f);
    frames(5, 0.1f);
    EXPECT_EQ(values.count("A"), 0u);
    // 1 s less the delay of 0.5 s leaves A half way.
    frames(5, 0.1f);
    EXPECT_NEAR(values["A"], 0.5f, 1e-4f);
}

TEST_F(SequenceTest, GoToPlacesChildrenWithoutFiringCallbacks) {
    int calls = 0;
    Sequence s = tweens::sequence();
    s.append(item("A", 1)).appendCallback([&] { ++calls; }).append(item("B", 1)).setAutoKill(false);
    // Jumps over the callback at 1 s without firing it; the items' start callbacks stay silent
    // too, while their values are still written.
    s.goTo(1.5f);
    EXPECT_EQ(values["A"], 1);
    EXPECT_NEAR(values["B"], 0.5f, 1e-4f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(starts.empty());
    // Jumping back also rewinds children that now lie ahead, so B returns to 0.
    s.goTo(0.5f);
    EXPECT_NEAR(values["A"], 0.5f, 1e-4f);
    EXPECT_EQ(values["B"], 0);
    frames(2, 0.1f);
    EXPECT_NEAR(values["A"], 0.5f, 1e-4f);  // goTo pauses
    s.play();
    // Plays on from 0.5 to 1.5 s and now really crosses the callback at 1 s, once.
    frames(10, 0.1f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
