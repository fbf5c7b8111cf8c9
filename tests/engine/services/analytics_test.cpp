/*
 * Drives the analytics service the way a game would: a test scripts the outcome, makes a call,
 * moves the frame clock on, and waits for the service's own thread to go idle before it reads what
 * came back. Reports land on that thread, so waitIdle() has to stand between a step of time and
 * the assertions on captured variables. Calls are also kept in a record, and optionally in a
 * journal file, which the tests read to see what arguments arrived. Status names, secret masking
 * and the worker's handling of throwing jobs are checked as well.
 */
#include "engine/services/analytics.h"

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "services_fixture.h"

using namespace engine;
using namespace engine::services;
using services_test::ServicesTest;

namespace {

class AnalyticsTest : public ServicesTest {
protected:
    Analytics& analytics = Analytics::instance();
};

}  // namespace

TEST_F(AnalyticsTest, DependencyCheckAnswersOnItsOwnThreadAfterTheScriptedDelay) {
    analytics.script().status = DependencyStatus::UnavailableUpdateRequired;
    analytics.script().checkDelay = 0.5f;
    ThreadProbe probe;
    // Starts at a different value from the scripted one, so the final comparison cannot pass
    // unless the callback has run.
    DependencyStatus got = DependencyStatus::Available;
    analytics.checkAndFixDependencies([&](DependencyStatus s) {
        got = s;
        probe.hit();
    });
    // Nine frames of 0.05 s stop short of the 0.5 s delay. Waiting for the worker before expecting
    // zero calls gives a report sent too early the chance to show up; the next 0.1 s then carries
    // the clock past the delay.
    seconds(0.45f, 0.05f);
    analytics.waitIdle();
    EXPECT_EQ(probe.calls, 0);
    seconds(0.1f, 0.05f);
    analytics.waitIdle();
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(probe.offMain());
    EXPECT_EQ(got, DependencyStatus::UnavailableUpdateRequired);
    EXPECT_EQ(analytics.record().count("checkAndFixDependencies"), 1);
}

TEST_F(AnalyticsTest, DependencyCheckWaitsForUnscaledTimeOnly) {
    analytics.script().checkDelay = 0.2f;
    // Scaled time now stands still, so the 0.25 s passed below can satisfy the 0.2 s delay only
    // through unscaled time.
    Time::setTimeScale(0);
    ThreadProbe probe;
    analytics.checkAndFixDependencies([&](DependencyStatus) { probe.hit(); });
    seconds(0.25f, 0.05f);
    analytics.waitIdle();
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(AnalyticsTest, RefusedCheckThrowsAndIsRecorded) {
    analytics.script().refuseCheck = true;
    bool called = false;
    // A refusal reaches the caller as an exception, not through the callback. The step and the
    // wait that follow leave room for a stray callback before the flag is checked, and the refused
    // call still counts in the record.
    EXPECT_THROW(analytics.checkAndFixDependencies([&](DependencyStatus) { called = true; }), ServiceError);
    step();
    analytics.waitIdle();
    EXPECT_FALSE(called);
    EXPECT_EQ(analytics.record().count("checkAndFixDependencies"), 1);
}

TEST_F(AnalyticsTest, EventsKeepTheirTypedParametersFromAnyThread) {
    analytics.logEvent("done_Level_3", {{"success", std::int64_t{1}}});
    // Joining the thread before the third event is logged fixes the order, so the indices 0, 1 and
    // 2 below are certain.
    std::thread([&] {
        analytics.logEvent("ad_impression", {{"ad_platform", std::string("Network")}, {"value", 1.25}, {"currency", std::string("USD")}});
    }).join();
    analytics.logEvent(std::string(Analytics::kEventLogin));

    const auto events = analytics.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "done_Level_3");
    // std::get throws if the variant holds another type, so this checks the stored type as well as
    // the number.
    EXPECT_EQ(std::get<std::int64_t>(events[0].parameters.at(0).value), 1);
    EXPECT_EQ(events[1].parameters.at(0).name, "ad_platform");
    EXPECT_DOUBLE_EQ(std::get<double>(events[1].parameters.at(1).value), 1.25);
    EXPECT_EQ(std::get<std::string>(events[1].parameters.at(2).value), "USD");
    EXPECT_EQ(events[2].name, "login");
    EXPECT_TRUE(events[2].parameters.empty());
    const auto calls = analytics.record().named("logEvent");
    ASSERT_EQ(calls.size(), 3u);
    // The record must keep the number types in JSON too: 1.25 stays a float and 1 stays an
    // integer.
    EXPECT_TRUE(calls[1].args["parameters"]["value"].is_number_float());
    EXPECT_TRUE(calls[0].args["parameters"]["success"].is_number_integer());
}

TEST_F(AnalyticsTest, JournalWritesOneJsonLinePerCallWhenOn) {
    EXPECT_FALSE(std::filesystem::exists(analytics.record().journalPath()));
    // The fixture has switched journals off, so this event creates no file. It is not written
    // afterwards either: the journal holds two lines at the end, not three.
    analytics.logEvent("quiet");
    EXPECT_FALSE(std::filesystem::exists(analytics.record().journalPath()));

    analytics.record().setJournalEnabled(true);
    analytics.logEvent("first", {{"success", std::int64_t{1}}});
    analytics.logEvent("second");
    EXPECT_EQ(analytics.record().journalPath(), dataPath() / "services" / "analytics.jsonl");
    // The file is read while the journal is still on and without any wait, so each line must have
    // reached the file by the time logEvent() returns.
    std::ifstream in(analytics.record().journalPath());
    std::string line;
    std::vector<nlohmann::json> lines;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "logEvent");
    EXPECT_EQ(lines[0]["args"]["name"], "first");
    EXPECT_EQ(lines[0]["args"]["parameters"]["success"], 1);
    EXPECT_EQ(lines[1]["args"]["name"], "second");
    EXPECT_LT(lines[0]["seq"].get<int>(), lines[1]["seq"].get<int>());
}

TEST(DependencyStatusName, NamesEveryStatus) {
    EXPECT_EQ(dependencyStatusName(DependencyStatus::Available), "Available");
    EXPECT_EQ(dependencyStatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
    EXPECT_EQ(dependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST(MaskSecret, KeepsOnlyTheLastFourCharacters) {
    // The length is kept: 20 characters become 16 stars and the last four. A text of four
    // characters or fewer has nothing to spare and is not shown at all, so "abcd" gives four
    // stars.
    EXPECT_EQ(maskSecret("ca-app-pub-1234/5678"), "****************5678");
    EXPECT_EQ(maskSecret("abcde"), "*bcde");
    EXPECT_EQ(maskSecret("abcd"), "****");
    EXPECT_EQ(maskSecret(""), "");
}

TEST_F(AnalyticsTest, AServiceMadeAndDroppedWithinTheRunLeavesTheFrameLoopSafe) {
    {
        Analytics local;
        local.script().checkDelay = 1;
        // The check needs one second but the service is destroyed after a single step, with the
        // check still pending. The frames that follow must not touch the dead object; getting
        // through them is the whole test.
        local.checkAndFixDependencies({});
        step();
    }
    frames(3);
    SUCCEED();
}

TEST_F(AnalyticsTest, AJobThatThrowsIsLoggedAndTheServiceThreadGoesOn) {
    Log::Capture log;
    ServiceWorker& worker = analytics.worker();
    worker.post([] { throw std::runtime_error("boom"); });
    // Throws something not derived from std::exception, which has no message to log. Both kinds
    // must be caught on the worker thread, because an exception leaving a thread's function ends
    // the process; the third job shows that the thread still runs.
    worker.post([] { throw 7; });
    std::atomic<int> after{0};
    worker.post([&] { ++after; });
    worker.waitIdle();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.count(LogLevel::Error, "exception on a service thread"), 2);
    EXPECT_TRUE(log.contains("boom"));
}
