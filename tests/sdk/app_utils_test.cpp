/*
 * Checks how a version text becomes the app's version number, when that number is cached and how
 * clock readings are cut to seconds. A table drives the bare parser, which answers with no value
 * for text it can't use. The fixture tests then go through the engine's version and the A/B test
 * id, where AppUtils keeps the first valid number it finds while the event log works its number
 * out again after a change.
 */
#include <gtest/gtest.h>

#include <optional>

#include "VeltoSdk/VeltoLog.h"
#include "VeltoSdk/VeltoSdk/AppUtils.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "support/engine_fixture.h"

using Velto::AppUtils;

namespace {

struct VersionCase {
    const char* text;
    int abTestId;
    std::optional<int> number;
};

class VersionRuleTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionRuleTest, GivesTheNumberOrInvalid) {
    EXPECT_EQ(AppUtils::ParseAppVersion(GetParam().text, GetParam().abTestId), GetParam().number);
}

// With id -1 the second part is the number itself. With an id of 0 or more it is that part times
// 1000 plus the id, so "1.3" with id 2 gives 3 * 1000 + 2 = 3002. In the last row 3000000 fits an
// int, but 3000000 * 1000 + 5 does not, so the result needs its own range check.
INSTANTIATE_TEST_SUITE_P(Table, VersionRuleTest,
                         ::testing::Values(VersionCase{"1.25", -1, 25}, VersionCase{"1.25.3", -1, 25},
                                           VersionCase{"2.7", -1, 7}, VersionCase{"2.7.1", -1, std::nullopt},
                                           VersionCase{"1.3", 2, 3002}, VersionCase{"1.3", 0, 3000},
                                           VersionCase{"1.0.0", -1, 0},
                                           // No second numeric part: invalid instead of a crash.
                                           VersionCase{"1", -1, std::nullopt}, VersionCase{"", -1, std::nullopt},
                                           VersionCase{"1.x", -1, std::nullopt}, VersionCase{"1.", -1, std::nullopt},
                                           VersionCase{"x.5", -1, std::nullopt},
                                           VersionCase{"1.99999999999", -1, std::nullopt},
                                           VersionCase{"1.3000000", 5, std::nullopt}));

class AppUtilsTest : public testing_support::EngineTest {};

TEST_F(AppUtilsTest, ValidVersionIsCached) {
    engine::Application::setVersion("1.25");
    EXPECT_EQ(AppUtils::GetAppVersion(), 25);
    engine::Application::setVersion("1.30");
    EXPECT_EQ(AppUtils::GetAppVersion(), 25);
}

// The fallback 1 must not enter the cache: once the version is corrected to "1.4", the next call
// has to give 4.
TEST_F(AppUtilsTest, InvalidVersionLogsGivesOneAndIsRecomputed) {
    engine::Log::Capture log;
    engine::Application::setVersion("2.7.1");
    EXPECT_EQ(AppUtils::GetAppVersion(), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ..."), 1);
    engine::Application::setVersion("1.4");
    EXPECT_EQ(AppUtils::GetAppVersion(), 4);
}

TEST_F(AppUtilsTest, AbTestIdIsFoldedIn) {
    Velto::VeltoSdk::SetAbTestId(2);
    engine::Application::setVersion("1.3");
    EXPECT_EQ(AppUtils::GetAppVersion(), 3002);
    EXPECT_EQ(VeltoLog::GetAppVersion(), 3002);
}

TEST_F(AppUtilsTest, EventLogVersionIsNotCached) {
    engine::Application::setVersion("1.3");
    EXPECT_EQ(VeltoLog::GetAppVersion(), 3);
    engine::Application::setVersion("1.4");
    EXPECT_EQ(VeltoLog::GetAppVersion(), 4);
}

// The 987 ms are dropped, not rounded, or the seconds would end in 1.
TEST_F(AppUtilsTest, ClockReadingsAreUtcMillisecondsAndSeconds) {
    engine::Clock::set(std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'987)));
    EXPECT_EQ(AppUtils::CurrentTimeMiliseconds(), 1'700'000'000'987);
    EXPECT_EQ(AppUtils::CurrentTimeSeconds(), 1'700'000'000);
}

}  // namespace
