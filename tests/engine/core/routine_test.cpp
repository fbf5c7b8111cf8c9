/*
 * Runs coroutines on a host component and checks at which point of which frame they resume, and
 * what ends them. A routine runs to its first wait inside startRoutine, and later steps of the
 * engine carry it on, so the tests read marks or counters between steps. Further tests cover
 * delayed calls by name, the queue that brings work from other threads to the main one, and events
 * whose listeners may be added, removed or destroyed between raises.
 */
#include <string>
#include <thread>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Host : public Component {};

// The wait and the mark are taken by value, so they live in the coroutine's frame after the caller
// has returned. The vector is only pointed to and must outlive the routine.
Routine waitThenMark(Wait w, std::vector<std::string>* out, std::string mark) {
    co_await std::move(w);
    out->push_back(std::move(mark));
}

// Counts before it waits, so starting it adds 1 at once and each frame adds 1 more. It has no end
// of its own and must be stopped from outside.
Routine ticker(int* count) {
    for (;;) {
        ++*count;
        co_await Wait::nextFrame();
    }
}

Routine child(std::vector<std::string>* out) {
    out->push_back("child-begin");
    co_await Wait::nextFrame();
    out->push_back("child-end");
}

Routine parent(std::vector<std::string>* out) {
    out->push_back("parent-begin");
    // The child begins straight away, and the parent goes on only after the child has finished.
    co_await child(out);
    out->push_back("parent-end");
}

Routine thrower() {
    // Waiting first moves the throw out of startRoutine and into a later frame, where the engine
    // is the caller.
    co_await Wait::nextFrame();
    throw std::runtime_error("routine failed");
}

class Routines : public EngineTest {
protected:
    Host* host = GameObject::create("host")->addComponent<Host>();
    std::vector<std::string> marks;
};

}  // namespace

TEST_F(Routines, AtTimeScaleZeroScaledWaitsStandAndUnscaledWaitsRun) {
    Time::setTimeScale(0);
    host->startRoutine(waitThenMark(Wait::seconds(0.5f), &marks, "scaled"));
    host->startRoutine(waitThenMark(Wait::realtime(0.5f), &marks, "unscaled"));
    seconds(1.0f, 0.1f);
    EXPECT_EQ(marks, (std::vector<std::string>{"unscaled"}));
    Time::setTimeScale(1);
    // The scaled wait has used up none of its 0.5 so far, because scaled time stood still. 0.6
    // gets past it with one frame to spare.
    seconds(0.6f, 0.1f);
    EXPECT_EQ(marks, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(Routines, WaitsResumeAtTheirPointsOfTheFrame) {
    host->startRoutine(waitThenMark(Wait::endOfFrame(), &marks, "end"));
    host->startRoutine(waitThenMark(Wait::fixedStep(), &marks, "fixed"));
    host->startRoutine(waitThenMark(Wait::nextFrame(), &marks, "next"));
    bool flag = false;
    host->startRoutine(waitThenMark(Wait::until([&] { return flag; }), &marks, "until"));
    EXPECT_TRUE(marks.empty()) << "a routine runs to its first wait at once, then waits";
    // One fixed step long, so all three points of the frame occur. The marks follow the frame and
    // not the order of starting, and "until" stays out while its flag is false.
    step(0.02f);
    EXPECT_EQ(marks, (std::vector<std::string>{"fixed", "next", "end"}));
    flag = true;
    step(0.001f);
    EXPECT_EQ(marks.back(), "until");
}

TEST_F(Routines, SecondsCountFromTheMomentOfTheWait) {
    host->startRoutine(waitThenMark(Wait::seconds(0.25f), &marks, "done"));
    // Two frames reach 0.2 of the 0.25 seconds, and the third reaches 0.3 and resumes the routine.
    frames(2, 0.1f);
    EXPECT_TRUE(marks.empty());
    step(0.1f);
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(Routines, StopWithTheirComponent) {
    int ticks = 0;
    host->startRoutine(ticker(&ticks));
    frames(3);
    // One tick from the start and three from the frames.
    EXPECT_EQ(ticks, 4);
    host->setEnabled(false);
    frames(3);
    EXPECT_EQ(ticks, 4) << "disabling stops the routine";
    host->setEnabled(true);
    // Enabling the host again does not revive the old routine. The new one ticks once on starting,
    // which makes 5, and destroy comes before it can tick again.
    host->startRoutine(ticker(&ticks));
    destroy(host->gameObject());
    frames(3);
    EXPECT_EQ(ticks, 5) << "destruction stops it too";
}

TEST_F(Routines, StopByHandleAndNestedRoutinesRunToTheirEnd) {
    int ticks = 0;
    auto h = host->startRoutine(ticker(&ticks));
    host->stopRoutine(h);
    frames(2);
    EXPECT_EQ(ticks, 1);
    host->startRoutine(parent(&marks));
    frames(2);
    EXPECT_EQ(marks, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(Routines, AThrowingRoutineIsLoggedWithItsObjectAndEnds) {
    Log::Capture log;
    host->startRoutine(thrower());
    frames(3);
    // One error over three frames: the routine is finished once it has thrown.
    EXPECT_EQ(log.count(LogLevel::Error, "host"), 1);
    EXPECT_TRUE(log.contains("routine failed"));
}

TEST_F(Routines, DelayedCallsByNameCanBeCancelled) {
    int a = 0, b = 0;
    host->invoke("A", 0.5f, [&] { ++a; });
    // A second call under the same name joins the first instead of replacing it, so both run and a
    // reaches 2.
    host->invoke("A", 0.7f, [&] { ++a; });
    host->invoke("B", 0.5f, [&] { ++b; });
    EXPECT_TRUE(host->isInvoking("A"));
    host->cancelInvoke("B");
    EXPECT_FALSE(host->isInvoking("B"));
    seconds(1.0f, 0.1f);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(host->isInvoking());
    int r = 0;
    host->invokeRepeating("R", 0.1f, 0.2f, [&] { ++r; });
    seconds(1.0f, 0.05f);  // at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(r, 5);
}

TEST_F(EngineTest, MainThreadQueueTakesActionsFromOtherThreads) {
    int ran = 0;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) engine().mainThread().post([&] { ++ran; });
    });
    // After the join the worker no longer touches the queue. The posted actions run during step,
    // so ran is only changed on this thread and needs no lock.
    worker.join();
    EXPECT_EQ(ran, 0);
    step();
    EXPECT_EQ(ran, 3);
    MainThreadQueue one;
    one.post([&] { ++ran; });
    one.post([&] { ++ran; });
    // Runs a single action and leaves the second in the queue, so ran goes from 3 to 4.
    EXPECT_TRUE(one.runOne());
    EXPECT_EQ(ran, 4);
}

TEST_F(EngineTest, EventListenersFollowOrderDuplicatesAndSnapshots) {
    struct Listener : Component {
        std::vector<int>* out = nullptr;
        void onValue(int v) { out->push_back(v); }
    };
    std::vector<int> got;
    auto* l = GameObject::create("l")->addComponent<Listener>();
    l->out = &got;
    Event<int> e;
    e.add(l, &Listener::onValue);
    e.add(l, &Listener::onValue);
    ListenerToken late = 0;
    e.add([&](int v) {
        got.push_back(v * 10);
        // Zero means not yet added, so the inner listener is registered once. The raise in
        // progress does not call it, hence no 100 after raise(1) but a 200 after raise(2).
        if (!late) late = e.add([&](int x) { got.push_back(x * 100); });  // runs from the next raise on
    });
    e.raise(1);
    EXPECT_EQ(got, (std::vector<int>{1, 1, 10}));
    got.clear();
    e.raise(2);
    EXPECT_EQ(got, (std::vector<int>{2, 2, 20, 200}));
    e.remove(l, &Listener::onValue);
    e.remove(late);
    got.clear();
    e.raise(2);
    EXPECT_EQ(got, (std::vector<int>{2, 20})) << "one removal takes one of the duplicates";
    // The remaining registration is not removed by hand; the raise passes over it because its
    // component is destroyed.
    destroy(l->gameObject());
    got.clear();
    e.raise(3);
    EXPECT_EQ(got, (std::vector<int>{30})) << "a destroyed listener is skipped";
}
