/*
 * Checks the SDK's start-up sequence and the logging that depends on it, from the call to
 * RuntimeInit to the requests that reach the local server. The ad adapter's factory runs inside
 * that call and takes a snapshot, which shows what the earlier steps had done by then. Service
 * answers are scripted before the start-up, and frames are then stepped so that those answers
 * reach the main thread. The play, event and ad log tests compare whole request targets and move
 * time on between calls where calls close together would be dropped. Preferences live in the data
 * folder, so they carry over a restart.
 */
#include <thread>

#include "VeltoSdk/VeltoLog.h"
#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"
#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "engine/services/attribution.h"
#include "engine/store/prefs.h"
#include "sdk_fixture.h"

using namespace Velto;
using engine::services::Analytics;
using engine::services::Attribution;
using engine::services::RemoteConfigService;

namespace {

// What the start-up had done by the time it created the ad adapter.
struct AdsStartSeen {
    bool created = false;
    int requestsInFlight = 0;
    bool attributionStarted = false;
    int dependencyChecks = 0;
    // Starts at the opposite of what the order test expects, as the other fields do, so a factory
    // that never ran cannot pass the checks.
    bool sdkInitialized = true;
};

// Never has an ad ready, and the show calls that take a callback invoke it at once, with false
// where there is a result, so no caller is left waiting for an ad to close.
class FakeAdsManager : public IAdsManager {
public:
    void ShowInterstitial(std::function<void(bool)> onClosed) override { if (onClosed) onClosed(false); }
    bool IsInterstitialReady() override { return false; }
    void ShowRewarded(std::function<void(bool)> onRewarded) override { if (onRewarded) onRewarded(false); }
    bool IsRewardedReady() override { return false; }
    void ShowAppOpen(std::function<void()> onClosed) override { if (onClosed) onClosed(); }
    void ShowBanner() override {}
    void HideBanner() override {}
    void ReloadBanner() override {}
    void ShowBannerCollapsible() override {}
    void HideBannerCollapsible() override {}
    void ReloadBannerCollapsible() override {}
    std::shared_ptr<engine::services::LoadedAd> GetNativeAd() override { return nullptr; }
};

class StartupTest : public sdk_test::SdkTest {
protected:
    StartupTest() { installFakeAds(); }
    // Has to run before RuntimeInit, which is when the factory is called. The factory writes into
    // this fixture's snapshot, and tests that restart the engine install it again before their
    // next start-up.
    void installFakeAds() {
        VeltoAdsSdk::SetAdsManagerFactory([this] {
            seen_.created = true;
            seen_.requestsInFlight = engine::Http::pendingCount();
            seen_.attributionStarted = Attribution::instance().started();
            seen_.dependencyChecks = Analytics::instance().record().count("checkAndFixDependencies");
            seen_.sdkInitialized = VeltoSdk::isInitialized();
            return std::make_unique<FakeAdsManager>();
        });
    }
    // Replaces the whole published set instead of adding to it, so a key left out counts as
    // unpublished. Call it before the start-up, which triggers the fetch.
    void publish(std::map<std::string, std::string> values) {
        RemoteConfigService::instance().script().published = std::move(values);
    }
    int loginEvents() {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : Analytics::instance().events()) n += e.name == "login";
        return n;
    }
    AdsStartSeen seen_;
};

TEST_F(StartupTest, StartsTheServicesInOrder) {
    engine::Log::Capture log;
    VeltoSdk::RuntimeInit();
    // Keeps just the four start lines, in the order they were logged. A step that ran twice would
    // appear twice and fail the comparison as well.
    std::vector<std::string> order;
    for (const auto& e : log.entries())
        for (const char* line : {"Velto SDK RuntimeInit", "AdjustManager Init", "FirebaseManager Init", "VeltoAdsSdk Init"})
            if (e.message == line) order.push_back(line);
    EXPECT_EQ(order, (std::vector<std::string>{"Velto SDK RuntimeInit", "AdjustManager Init", "FirebaseManager Init",
                                               "VeltoAdsSdk Init"}));
    // By the ads step the session request is out, attribution has started and analytics is asked.
    EXPECT_TRUE(seen_.created);
    EXPECT_EQ(seen_.requestsInFlight, 1);
    EXPECT_TRUE(seen_.attributionStarted);
    EXPECT_EQ(seen_.dependencyChecks, 1);
    EXPECT_FALSE(seen_.sdkInitialized);
    EXPECT_NE(VeltoAdsSdk::s_adsManager(), nullptr);
    EXPECT_TRUE(VeltoSdk::isInitialized());
    EXPECT_EQ(Attribution::instance().config().appToken, "attribtoken1");
    EXPECT_EQ(Attribution::instance().config().environment, engine::services::AttributionEnvironment::Production);
    EXPECT_EQ(Attribution::instance().config().logLevel, engine::services::AttributionLogLevel::Suppress);
    // The snapshot saw the session request still pending. This frame waits for the server's
    // answer, whose sessionId the log object then holds.
    frame();
    EXPECT_EQ(server_.count("/session_start/"), 1);
    EXPECT_TRUE(VeltoLog::Instance()->sessionId);
}

TEST_F(StartupTest, AnalyticsStartsOnItsThreadAndRemoteValuesReachTheMainThread) {
    publish({{"upAppVersion", "30"}, {"blockAdsStr", "x, y"}, {"dressUpTabPopup", "false"}});
    Analytics::instance().script().checkDelay = 0.5f;
    // Remote values may arrive on another thread, so the handler compares its own thread with the
    // one running the test.
    const auto mainThread = std::this_thread::get_id();
    int loaded = 0;
    FirebaseManager::eventRemoteConfigLoaded().add([&] {
        ++loaded;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
    });
    VeltoSdk::RuntimeInit();
    // Three frames are about 0.05 s, well inside the 0.5 s check delay, so analytics is not ready
    // and the config still has its default of -1. The next 0.6 s takes it past the delay.
    frames(3);
    EXPECT_FALSE(FirebaseManager::firebaseInitialized());
    EXPECT_EQ(RemoteConfig::CONFIG()->upAppVersion, -1);
    seconds(0.6f);
    EXPECT_TRUE(FirebaseManager::firebaseInitialized());
    EXPECT_EQ(loginEvents(), 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(RemoteConfig::CONFIG()->upAppVersion, 30);
    EXPECT_FALSE(RemoteConfig::CONFIG()->dressUpTabPopup);
    // The published list has a space before y, and the lookup must match the name without it.
    EXPECT_TRUE(RemoteConfig::IsBlockAds("y"));
    EXPECT_FALSE(RemoteConfig::IsBlockAds("test1"));
    auto settings = RemoteConfigService::instance().settings();
    EXPECT_EQ(settings.fetchTimeoutMs, 10000u);
    EXPECT_EQ(settings.minimumFetchIntervalMs, 1000u);
    EXPECT_EQ(RemoteConfigService::instance().record().count("fetchAndActivate"), 1);
    // Two more seconds without a second event show that one start-up raises it a single time.
    seconds(2.0f);
    EXPECT_EQ(loaded, 1);
}

TEST_F(StartupTest, OneBadRemoteValueStillLoadsTheRestAndRaisesTheEvent) {
    // The first value is not a number, so its field must keep the default -1, while the valid 3
    // beside it is still applied and the event still fires.
    publish({{"upAppVersion", "soon"}, {"costumePriceConfigVersion", "3"}});
    int loaded = 0;
    FirebaseManager::eventRemoteConfigLoaded().add([&] { ++loaded; });
    engine::Log::Capture log;
    VeltoSdk::RuntimeInit();
    frames(3);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(RemoteConfig::CONFIG()->upAppVersion, -1);
    EXPECT_EQ(RemoteConfig::CONFIG()->costumePriceConfigVersion, 3);
    EXPECT_TRUE(log.contains("LoadRemoteConfig Complete: {\"upAppVersion\":-1,"));
}

TEST_F(StartupTest, UnavailableAnalyticsDropsEventsAndNeverFetches) {
    Analytics::instance().script().status = engine::services::DependencyStatus::UnavailableMissing;
    engine::Log::Capture log;
    VeltoSdk::RuntimeInit();
    frames(3);
    EXPECT_FALSE(FirebaseManager::firebaseInitialized());
    // This line reports that the check answered, along with its status. Despite its wording it
    // does not mean that analytics is usable, as the error and the unset flag show.
    EXPECT_TRUE(log.contains("InitFirebase Success: UnavailableMissing"));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "UnavailableMissing"), 1);
    FirebaseManager::Log("done_Level_1");
    // The list is entirely empty, so the login event that a successful start sends is absent too,
    // not just the one logged above.
    EXPECT_TRUE(Analytics::instance().events().empty());
    EXPECT_EQ(RemoteConfigService::instance().record().count("fetchAndActivate"), 0);
    EXPECT_TRUE(VeltoSdk::isInitialized());
}

TEST_F(StartupTest, RefusedAnalyticsStartIsLoggedAndTheRestGoesOn) {
    Analytics::instance().script().refuseCheck = true;
    engine::Log::Capture log;
    VeltoSdk::RuntimeInit();
    // No frame is stepped here: the refusal surfaces within RuntimeInit itself, and the ads step
    // that follows it must still create the adapter.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "FirebaseManager Init failed"), 1);
    EXPECT_NE(VeltoAdsSdk::s_adsManager(), nullptr);
    EXPECT_TRUE(VeltoSdk::isInitialized());
}

TEST_F(StartupTest, AnalyticsEventsCarrySuccessOnceAvailable) {
    Analytics::instance().script().checkDelay = 1.0f;
    VeltoSdk::RuntimeInit();
    // Logged while the check is still waiting out its 1 s delay. It is dropped and not queued, so
    // the list below holds login and the later event but not this one.
    FirebaseManager::Log("done_TilePaint");
    seconds(1.1f);
    FirebaseManager::Log("done_Tut3");
    auto events = Analytics::instance().events();
    // Stops the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "login");
    EXPECT_EQ(events[1].name, "done_Tut3");
    ASSERT_EQ(events[1].parameters.size(), 1u);
    EXPECT_EQ(events[1].parameters[0].name, "success");
    EXPECT_EQ(std::get<std::int64_t>(events[1].parameters[0].value), 1);
}

TEST_F(StartupTest, EmptyAttributionTokenIsReportedAndSkipped) {
    writeVeltoConfig({{"appToken", "vapp"}, {"adjustAppToken", ""}});
    restart();
    installFakeAds();
    engine::Log::Capture log;
    VeltoSdk::RuntimeInit();
    EXPECT_EQ(log.count(engine::LogLevel::Error, "attribution app token"), 1);
    EXPECT_FALSE(Attribution::instance().started());
    // The missing token skips attribution alone; the analytics and ads steps after it still run.
    EXPECT_EQ(Analytics::instance().record().count("checkAndFixDependencies"), 1);
    EXPECT_TRUE(seen_.created);
    EXPECT_TRUE(VeltoSdk::isInitialized());
}

TEST_F(StartupTest, RemoteGettersFallBackToTheirDefaults) {
    publish({{"s", "text"}, {"i", "42"}, {"b", "true"}, {"f", "2.5"}, {"empty", ""}});
    VeltoSdk::RuntimeInit();
    frames(3);
    EXPECT_EQ(FirebaseManager::GetStringValueConfig("s", "d"), "text");
    // A value published as an empty string counts as absent and gives the default.
    EXPECT_EQ(FirebaseManager::GetStringValueConfig("empty", "d"), "d");
    EXPECT_EQ(FirebaseManager::GetStringValueConfig("missing", "d"), "d");
    EXPECT_EQ(FirebaseManager::GetIntValueConfig("i", 1), 42);
    // The text cannot be read as a number, so the caller's default comes back. The float getter
    // below does the same with 9.
    EXPECT_EQ(FirebaseManager::GetIntValueConfig("s", 1), 1);
    EXPECT_TRUE(FirebaseManager::GetBoolValueConfig("b", false));
    // The default is true on purpose: with false, a getter that turned unreadable text into false
    // would pass unnoticed.
    EXPECT_TRUE(FirebaseManager::GetBoolValueConfig("s", true));
    EXPECT_EQ(FirebaseManager::GetFloatValueConfig("f", 0), 2.5f);
    EXPECT_EQ(FirebaseManager::GetFloatValueConfig("s", 9), 9.0f);
}

// Play and event logging.
class PlayLogTest : public StartupTest {
protected:
    // Reads the client id from the live log object, so use it only after RuntimeInit. The vapp
    // part is the appToken that the fixture writes to the settings asset.
    std::string logPrefix() { return "/log/v1/log/vapp/" + VeltoLog::Instance()->clientId + "/"; }
};

TEST_F(PlayLogTest, FirstOpenIsSeededOnceAndKept) {
    engine::Clock::set(std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)));
    VeltoSdk::RuntimeInit();
    EXPECT_EQ(VeltoSdk::timeFirstOpen(), 1'700'000'000);
    EXPECT_EQ(engine::Prefs::getString("pref_time_first_open"), "1700000000");
    restart();
    installFakeAds();
    // The clock now stands 50,000 s later, so seeding again would give 1,700,050,000. Getting the
    // old value back proves that the stored one was used.
    engine::Clock::set(std::chrono::system_clock::time_point(std::chrono::seconds(1'700'050'000)));
    VeltoSdk::RuntimeInit();
    EXPECT_EQ(VeltoSdk::timeFirstOpen(), 1'700'000'000);
}

TEST_F(PlayLogTest, UnparsableFirstOpenIsSeededAgain) {
    // Covers plain text, an empty value, a string that merely begins with digits, and a zero,
    // which is a readable number but not accepted as a first-open time.
    for (const char* stored : {"yesterday", "", "17e8", "0"}) {
        engine::Prefs::setString("pref_time_first_open", stored);
        engine::Clock::set(std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)));
        VeltoSdk::RuntimeInit();
        EXPECT_EQ(VeltoSdk::timeFirstOpen(), 1'800'000'000) << stored;
        EXPECT_EQ(engine::Prefs::getString("pref_time_first_open"), "1800000000") << stored;
        // Gives the next case a new engine. The preference just written survives this, but the
        // loop overwrites it before the next start-up.
        restart();
        installFakeAds();
    }
}

TEST_F(PlayLogTest, PlayCountsBeforeTheStartUpButSendsNothing) {
    engine::Prefs::setInt("pref_count_play", 4);
    restart();
    installFakeAds();
    VeltoSdk::LogPlay(GameLoggerLevelPlayState::PLAY);
    // The early call counts up from zero, not from the stored 4, and saves 1. The start-up then
    // carries on from that 1.
    EXPECT_EQ(engine::Prefs::getInt("pref_count_play"), 1);
    VeltoSdk::RuntimeInit();
    EXPECT_EQ(VeltoSdk::countPlay(), 1);
    frame();
    EXPECT_EQ(server_.count("/log_play"), 0);
}

TEST_F(PlayLogTest, PlayLogCarriesCountAndStateAndIsGuardedForAThirdOfASecond) {
    // With 2 stored, the first log sent carries 3 and the second carries 4.
    engine::Prefs::setInt("pref_count_play", 2);
    VeltoSdk::RuntimeInit();
    frame();
    // Within 0.3 s of the start the first call is dropped as well.
    VeltoSdk::LogPlay(GameLoggerLevelPlayState::WIN, {std::string("level"), 5});
    seconds(0.5f);
    VeltoSdk::LogPlay(GameLoggerLevelPlayState::PLAY, {std::string("level"), 6});
    seconds(0.1f);
    // Only 0.1 s after the level 6 log, so this one is not sent. The LOSE call comes about 0.4 s
    // after level 6 and gets through.
    VeltoSdk::LogPlay(GameLoggerLevelPlayState::PLAY, {std::string("level"), 7});
    seconds(0.3f);
    VeltoSdk::LogPlay(GameLoggerLevelPlayState::LOSE);
    frame();
    EXPECT_EQ(VeltoSdk::countPlay(), 4);
    EXPECT_EQ(engine::Prefs::getInt("pref_count_play"), 4);
    // Integers travel with an _i prefix and text goes bare. The caller's own parameters come
    // before the count and the state.
    EXPECT_EQ(server_.targetsWith("/log_play"),
              (std::vector<std::string>{logPrefix() + "log_play?level=_i6&countPlay=_i3&state=PLAY",
                                        logPrefix() + "log_play?countPlay=_i4&state=LOSE"}));
}

TEST_F(PlayLogTest, EventAndPurchaseLogsNeedTheStartUp) {
    // Calls made before the start-up are discarded, not held back for later: neither early one
    // appears among the targets below.
    VeltoSdk::LogEvent("early", {});
    VeltoSdk::LogIAP(0.99, "USD", "gems");
    VeltoSdk::RuntimeInit();
    frame();
    // The list alternates names and values, so this pair becomes tab=_i2 in the request.
    VeltoSdk::LogEvent("opened_shop", {std::string("tab"), 2});
    VeltoSdk::LogIAP(1.99, "EUR", "gems pack");
    frame();
    EXPECT_EQ(server_.targetsWith("/log_evt"),
              std::vector<std::string>{logPrefix() + "log_evt?tab=_i2&eventName=opened_shop&countPlay=_i0"});
    // The price is a double and gets the _d prefix, and the space in the product id is
    // percent-encoded.
    EXPECT_EQ(server_.targetsWith("/log_iap"),
              std::vector<std::string>{logPrefix() +
                                       "log_iap?countPlay=_i0&localizedPrice=_d1.99&isoCurrencyCode=EUR&productId=gems%20pack"});
}

TEST_F(PlayLogTest, AdLogSendsTheEventAndItsAnalyticsName) {
    VeltoSdk::RuntimeInit();
    seconds(0.5f);
    VeltoSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, "main_hint");
    seconds(0.1f);
    // Falls 0.1 s after the SHOW log and is dropped, although its state differs. The FAIL call,
    // about 0.4 s after SHOW, is sent.
    VeltoSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::COMPLETE, "main_hint");
    seconds(0.3f);
    VeltoSdk::LogAds(GameLoggerAdsType::OPEN_ADS, GameLoggerAdsState::FAIL, "resume");
    frame();
    EXPECT_EQ(server_.targetsWith("/log_ads"),
              (std::vector<std::string>{logPrefix() + "log_ads?type=REWARDED&state=SHOW&placement=main_hint&countPlay=_i0",
                                        logPrefix() + "log_ads?type=OPEN_ADS&state=FAIL&placement=resume&countPlay=_i0"}));
    std::vector<std::string> names;
    for (const auto& e : Analytics::instance().events()) names.push_back(e.name);
    // Of the two ad logs sent, only the rewarded SHOW leaves an analytics event; the dropped
    // COMPLETE and the app-open FAIL add none.
    EXPECT_EQ(names, (std::vector<std::string>{"login", "ad_show_rewarded"}));
}

}  // namespace
