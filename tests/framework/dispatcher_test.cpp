/*
 * Checks when work handed to the main thread or to a coroutine gets run, moving time on by hand
 * with step, frames and seconds. Dispatcher tests put actions in a queue and count what has run
 * after each frame. Routine tests start waits through CoroutineUtility and watch counters that the
 * callbacks raise. Callbacks capture test locals by reference, so the frames that run them must
 * pass before the test body returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Korbit/Runtime/Async/CoroutineUtility.h"
#include "Korbit/Runtime/Async/MainThreadDispatcher.h"
#include "Korbit/Runtime/Mono/MonoCallback.h"
#include "Vantel/Runtime/Async/CoroutineUtility.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

using DispatcherTest = EngineTest;

TEST_F(DispatcherTest, RunsAtMostOneActionPerFrameInEnqueueOrder) {
    std::vector<int> ran;
    // The loop counter is captured by value, since the actions run only after the loop has ended.
    for (int i = 0; i < 3; ++i) Korbit::MainThreadDispatcher::Enqueue([&ran, i] { ran.push_back(i); });
    EXPECT_TRUE(ran.empty());
    step();
    EXPECT_EQ(ran, (std::vector<int>{0}));
    step();
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    // Three more frames with one action left: the two spare frames must pass without running
    // anything again.
    frames(3);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Korbit::MonoCallback::hasInstance());
}

TEST_F(DispatcherTest, ActionsFromAnotherThreadRunOnTheMainThread) {
    const auto mainId = std::this_thread::get_id();
    std::vector<bool> onMain;
    std::thread worker([&] {
        for (int i = 0; i < 2; ++i)
            Korbit::MainThreadDispatcher::Enqueue([&] { onMain.push_back(std::this_thread::get_id() == mainId); });
    });
    // The join makes sure both actions are queued before frames are counted; at one action a
    // frame, two frames drain them.
    worker.join();
    frames(2);
    EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
}

TEST_F(DispatcherTest, AMissingActionFailsTheDrainWithADefinedError) {
    Log::Capture log;
    // An empty function is accepted here and only fails when its turn comes. The failed entry
    // still uses up its frame and leaves the queue, so the next step reaches the action behind it.
    Korbit::MainThreadDispatcher::Enqueue({});
    int after = 0;
    Korbit::MainThreadDispatcher::Enqueue([&] { ++after; });
    step();
    EXPECT_EQ(log.count(LogLevel::Error, "a queued action is missing"), 1);
    step();
    EXPECT_EQ(after, 1);
}

// Reaches the editor dispatcher's Init, which only the editor supports.
class EditorProbe : public Korbit::MainThreadDispatcherEditor {};

TEST_F(DispatcherTest, EditorDispatcherRefusesToRunOutsideTheEditor) {
    EditorProbe editor;
    try {
        editor.Init();
        FAIL() << "expected NotSupportedError";
    } catch (const Korbit::NotSupportedError& e) {
        // The message is compared character by character, including the two spaces before the
        // platform name.
        EXPECT_STREQ(e.what(), "Attempted to run on  Android. Only editor platform is supported");
    }
}

using RoutineTest = EngineTest;

TEST_F(RoutineTest, HostIsAPersistentObjectNamedAfterItsBuild) {
    Korbit::CoroutineUtility::WaitForEndOfFrame([] {});
    Vantel::CoroutineUtility::WaitForEndOfFrame([] {});
    ASSERT_TRUE(Korbit::CoroutineGlobal::hasInstance());
    EXPECT_EQ(Korbit::CoroutineGlobal::instance()->gameObject()->name(), "Korbit.CoroutineGlobal");
    EXPECT_EQ(Vantel::CoroutineGlobal::instance()->gameObject()->name(), "Vantel.CoroutineGlobal");
}

TEST_F(RoutineTest, WaitsRunTheirActionOnceAtTheRightMoment) {
    int endOfFrame = 0, fixed = 0, scaled = 0, real = 0;
    Korbit::CoroutineUtility::WaitForEndOfFrame([&] { ++endOfFrame; });
    Korbit::CoroutineUtility::WaitForFixedUpdate([&] { ++fixed; });
    Korbit::CoroutineUtility::WaitForSeconds(0.5f, [&] { ++scaled; });
    Korbit::CoroutineUtility::WaitForSecondsRealtime(0.5f, [&] { ++real; });
    step(0.01f);
    EXPECT_EQ(endOfFrame, 1);
    // After 0.01 s the fixed wait is still pending; it fires within the second 0.01 s frame.
    EXPECT_EQ(fixed, 0);
    step(0.01f);
    EXPECT_EQ(fixed, 1);

    // With time scale 0 only the realtime wait can finish. The scaled one stays short of its 0.5 s
    // until the scale returns to 1.
    Time::setTimeScale(0);
    seconds(1.0f, 0.05f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::setTimeScale(1);
    seconds(1.0f, 0.05f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(endOfFrame, 1);
    EXPECT_EQ(fixed, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(RoutineTest, RandomIntervalFallsInsideTheRange) {
    int done = 0;
    Korbit::CoroutineUtility::WaitForSecondsWithRandomInterval({0.3f, 0.6f}, [&] { ++done; });
    // 0.25 s lies below the shortest delay of 0.3 s, and 0.65 s in total lies past the longest of
    // 0.6 s, so both checks hold for whatever delay is drawn.
    seconds(0.25f, 0.05f);
    EXPECT_EQ(done, 0);
    seconds(0.4f, 0.05f);
    EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, StopCancelsAWait) {
    int done = 0;
    auto handle = Vantel::CoroutineUtility::WaitForSeconds(0.1f, [&] { ++done; });
    Vantel::CoroutineUtility::Stop(handle);
    seconds(0.5f);
    EXPECT_EQ(done, 0);
}

TEST_F(RoutineTest, AfterQuitStartFailsWithADefinedErrorAndStopIsSafe) {
    // The handle has to be taken before quit, because starting a wait afterwards throws.
    auto handle = Korbit::CoroutineUtility::WaitForSeconds(1.0f, [] {});
    engine().quit();
    EXPECT_THROW(Korbit::CoroutineUtility::WaitForSeconds(1.0f, [] {}), NullReferenceError);
    EXPECT_NO_THROW(Korbit::CoroutineUtility::Stop(handle));
}

TEST_F(RoutineTest, AFailingActionIsLoggedAndTheRoutineEnds) {
    Log::Capture log;
    Korbit::CoroutineUtility::WaitForEndOfFrame([] { throw std::runtime_error("boom"); });
    step();
    EXPECT_EQ(log.count(LogLevel::Error, "boom"), 1);
    // A second frame shows that the failed action is not tried again: the count stays at 1.
    step();
    EXPECT_EQ(log.count(LogLevel::Error, "boom"), 1);
}

}  // namespace
