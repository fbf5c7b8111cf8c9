/*
 * Checks that the attribution service takes its configuration at start, refuses to start without
 * an app token, and accepts ad revenue from another thread. Calls are recorded whether or not they
 * take effect, so the record and the service's own state are compared separately.
 */
#include "engine/services/attribution.h"

#include <fstream>

#include "services_fixture.h"

using namespace engine;
using namespace engine::services;
using services_test::ServicesTest;

namespace {

class AttributionTest : public ServicesTest {
protected:
    Attribution& attribution = Attribution::instance();
};

}  // namespace

TEST_F(AttributionTest, StartsWithTokenEnvironmentAndLogLevel) {
    attribution.start({"abcd1234efgh", AttributionEnvironment::Production, AttributionLogLevel::Suppress});
    EXPECT_TRUE(attribution.started());
    EXPECT_EQ(attribution.config().appToken, "abcd1234efgh");
    const auto start = attribution.record().named("start").at(0);
    // The record holds the enums as their numbers: Production is 1 and Suppress is 7.
    EXPECT_EQ(start.args["environment"], 1);
    EXPECT_EQ(start.args["logLevel"], 7);
}

TEST_F(AttributionTest, EmptyTokenDoesNotStart) {
    Log::Capture log;
    attribution.start({"", AttributionEnvironment::Production, AttributionLogLevel::Suppress});
    EXPECT_FALSE(attribution.started());
    EXPECT_EQ(log.count(LogLevel::Error, "app token"), 1);
    // Revenue sent to a service that has not started is dropped from adRevenues(), yet the call
    // itself still shows in the record.
    attribution.trackAdRevenue({"admob_sdk", 0.5, "USD"});
    EXPECT_TRUE(attribution.adRevenues().empty());
    EXPECT_EQ(attribution.record().count("trackAdRevenue"), 1);
}

TEST_F(AttributionTest, AdRevenueFromAnotherThreadIsTracked) {
    attribution.start({"token0001", AttributionEnvironment::Sandbox, AttributionLogLevel::Verbose});
    std::thread([&] { attribution.trackAdRevenue({"admob_sdk", 1.234567, "EUR"}); }).join();
    const auto r = attribution.adRevenues();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].source, "admob_sdk");
    EXPECT_DOUBLE_EQ(r[0].revenue, 1.234567);
    EXPECT_EQ(r[0].currency, "EUR");
}

TEST_F(AttributionTest, JournalMasksTheToken) {
    attribution.record().setJournalEnabled(true);
    attribution.start({"secret-token-9876", AttributionEnvironment::Production, AttributionLogLevel::Suppress});
    std::ifstream in(attribution.record().journalPath());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The journal must hold the masked form, 13 stars and the last four of the token's 17
    // characters. The record in memory keeps the full token, so masking belongs to the writing of
    // the file.
    EXPECT_EQ(text.find("secret-token"), std::string::npos);
    EXPECT_NE(text.find("*************9876"), std::string::npos);
    EXPECT_EQ(attribution.record().named("start").at(0).args["appToken"], "secret-token-9876");
}
