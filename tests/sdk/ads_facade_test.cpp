/*
 * Exercises the static ads interface, which decides whether a show may go ahead before the adapter
 * is asked. The decisions depend on the seconds since the first open, the time of the last
 * full-screen ad, remote settings, blocked placements and the free-ads and remove-ads switches.
 * The tests choose the age of the installation through startSdk, apply remote settings after it,
 * and then step time to either side of a limit. Most also check the callbacks, because a refused
 * show must still let the game continue, and some compare the ad logs and analytics events.
 */
#include <gmock/gmock.h>

#include "VeltoSdk/VeltoSdk/Ads/VeltoAppOpenManager.h"
#include "ads_fixture.h"

using namespace Velto;
using ads_test::AdFormat;

namespace {

// The show helpers keep a reference to the given Calls, so it has to outlive callbacks that are
// still on their way.
class AdsFacadeTest : public ads_test::AdsTest {
protected:
    // Counts the callbacks a show hands back.
    struct Calls {
        // Also rises when a show is refused, so it counts how often the game was told to go on,
        // not how many ads were closed.
        int closed = 0;
        std::vector<bool> rewards;
    };
    bool interstitial(Calls& calls, const std::string& placement = "main_gameview_btnhome") {
        return VeltoAdsSdk::ShowInterstitial([&calls] { ++calls.closed; }, placement);
    }
    void rewarded(Calls& calls, const std::string& placement = "main_hint") {
        VeltoAdsSdk::ShowRewarded([&calls](bool r) { calls.rewards.push_back(r); }, placement);
    }
    // Goes to the background and back without a frame between, which is what triggers the app-open
    // ad on return.
    void resume() {
        engine().pause(true);
        engine().pause(false);
    }
};

TEST_F(AdsFacadeTest, FirstInterstitialWaitsSixtySecondsAfterTheFirstOpen) {
    startSdk(0);
    // The first open is the start of this run, so 59.2 s is just short of the limit and one more
    // second passes it. The ad is ready by then, which leaves the time as the reason for the
    // refusal.
    runFor(59.2f, 0.1f);
    ASSERT_TRUE(VeltoAdsSdk::IsInterstitialReady());
    Calls calls;
    EXPECT_FALSE(interstitial(calls));
    EXPECT_EQ(calls.closed, 1);
    EXPECT_EQ(shows(AdFormat::Interstitial), 0);
    runFor(1.0f, 0.1f);
    EXPECT_TRUE(interstitial(calls));
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
    // The refusal called back at once, but the accepted show calls back only after its ad has
    // closed, so the count does not move yet.
    EXPECT_EQ(calls.closed, 1);
    runFor(0.3f);
    EXPECT_EQ(calls.closed, 2);
}

TEST_F(AdsFacadeTest, SpacingFollowsTheRemoteTableBySecondsSinceTheFirstOpen) {
    struct Case {
        std::int64_t sinceFirstOpen;
        float spacing;
    };
    // Thresholds 10 s and 100 s after the first open, spacings 20 s and then 5 s.
    for (Case c : {Case{50, 20.0f}, Case{500, 5.0f}}) {
        startSdk(c.sinceFirstOpen);
        setRemote(R"({"listTimeStartToShowInterstitial":[10,100],"listTimeBetweenShowInterstitial":[20,5]})");
        // The first case ends about 91 s after the first open, still below the 100 s threshold, so
        // its spacing does not change midway. Longer waits here could cross it.
        runFor(c.spacing + 0.5f, 0.1f);
        Calls calls;
        ASSERT_TRUE(interstitial(calls)) << c.sinceFirstOpen;
        runFor(0.3f);
        ASSERT_EQ(calls.closed, 1);
        const float closedAt = VeltoAdsSdk::s_lastTimeShowInter();
        // The show was made 0.3 s ago, outside this tolerance, so the stamp has to come from the
        // close and not from the show.
        EXPECT_NEAR(closedAt, now(), 0.15f);
        // For a spacing of 20 s this checks at about 19 s and again at about 20.5 s after the
        // close. The refused attempt in between must not restart the wait, or the second one would
        // fail.
        runFor(c.spacing - 1.0f, 0.1f);
        EXPECT_FALSE(interstitial(calls)) << c.sinceFirstOpen;
        runFor(1.5f, 0.1f);
        EXPECT_TRUE(interstitial(calls)) << c.sinceFirstOpen;
        EXPECT_EQ(shows(AdFormat::Interstitial), 2);
        restart();
    }
}

TEST_F(AdsFacadeTest, RewardedShowHoldsBackTheNextInterstitial) {
    startSdk(1000);
    runFor(30.0f, 0.1f);
    Calls calls;
    rewarded(calls);
    runFor(0.3f);
    ASSERT_EQ(calls.rewards, std::vector<bool>{true});
    runFor(10.0f, 0.1f);
    engine::Log::Capture log;
    EXPECT_FALSE(interstitial(calls));
    // The text is matched up to the decimal point, so anything from 10.0 to just under 11 s is
    // accepted.
    EXPECT_TRUE(log.contains("Interstitial not show: Time diff to last interstitial show time is not enough 10."));
    // About 22.5 s have passed since the rewarded ad by now, enough for the default spacing.
    runFor(12.5f, 0.1f);
    EXPECT_TRUE(interstitial(calls));
}

TEST_F(AdsFacadeTest, AppOpenWaitsForItsRemoteStartTime) {
    startSdk(50);
    setRemote(R"({"timeStartToShowAppOpen":100})");
    runFor(1.0f);
    int done = 0;
    VeltoAdsSdk::ShowAppOpen([&done] { ++done; });
    EXPECT_EQ(done, 1);
    // A refusal on the start time leaves the stamp at zero, so it does not delay later
    // interstitials.
    EXPECT_EQ(VeltoAdsSdk::s_lastTimeShowInter(), 0.0f);
    EXPECT_EQ(shows(AdFormat::AppOpen), 0);
}

TEST_F(AdsFacadeTest, ResumeStampsTheTimeEvenWithoutALoadedAppOpenAd) {
    script(AdFormat::AppOpen).defaultLoad.success = false;
    startSdk(1000);
    runFor(30.0f, 0.1f);
    resume();
    // Resuming was allowed here, so the time is stamped although there was no ad to show. No frame
    // has run since, hence the narrow tolerance.
    EXPECT_NEAR(VeltoAdsSdk::s_lastTimeShowInter(), now(), 1e-3f);
    EXPECT_EQ(shows(AdFormat::AppOpen), 0);
    runFor(5.0f, 0.1f);
    Calls calls;
    // An interstitial would be allowed this far into the run, so it is the stamp from five seconds
    // ago that refuses it.
    EXPECT_FALSE(interstitial(calls));
    EXPECT_EQ(calls.closed, 1);
}

TEST_F(AdsFacadeTest, SecondResumeTwentySecondsLaterIsRefused) {
    startSdk(1000);
    runFor(100.0f, 0.25f);
    resume();
    EXPECT_EQ(shows(AdFormat::AppOpen), 1);
    runFor(20.0f, 0.1f);
    engine::Log::Capture log;
    resume();
    EXPECT_EQ(shows(AdFormat::AppOpen), 1);
    EXPECT_TRUE(log.contains("AppOpen not show: Time diff to last interstitial show time is not enough 19."));
    // Brings the time since the first resume to 31 s. Had the refused resume been stamped as well,
    // just 11 s would count and this one would be refused too.
    runFor(11.0f, 0.1f);
    resume();
    EXPECT_EQ(shows(AdFormat::AppOpen), 2);
}

TEST_F(AdsFacadeTest, EarlyFullScreenEventDoesNotBlockTheAppOpenAd) {
    startSdk(1000);
    // A start threshold of zero and a spacing of 5 s let the interstitial through as early as 10 s
    // into the run.
    setRemote(R"({"listTimeStartToShowInterstitial":[0],"listTimeBetweenShowInterstitial":[5]})");
    runFor(10.0f, 0.1f);
    Calls calls;
    ASSERT_TRUE(interstitial(calls));
    runFor(2.0f);
    ASSERT_EQ(calls.closed, 1);
    // The interstitial closed less than two seconds ago, far less than the 20 s refused in the
    // test above. Because it happened this early in the run, it does not hold back the app-open
    // ad.
    resume();
    EXPECT_EQ(shows(AdFormat::AppOpen), 1);
}

TEST_F(AdsFacadeTest, NoAppOpenAdOnTheReturnFromOurOwnFullScreenAd) {
    script(AdFormat::Interstitial).shows.push_back(closesAfter(40.0f));
    startSdk(1000);
    runFor(30.0f, 0.1f);
    Calls calls;
    ASSERT_TRUE(interstitial(calls));
    engine().pause(true);
    // Stops as soon as the network has recorded the close, while the report to the caller is still
    // about 0.2 s away. The return from the background is placed in that gap.
    ASSERT_TRUE(runUntil([this] { return ads().record().count("closed") == 1; }, 45.0f, 0.1f));
    engine::Log::Capture log;
    engine().pause(false);
    EXPECT_EQ(shows(AdFormat::AppOpen), 0);
    EXPECT_TRUE(log.contains("AppOpen not show: a full-screen ad is still showing"));
    // The flag stays set until the close has been handled on the main thread, and that is what
    // keeps the app-open ad away.
    EXPECT_TRUE(VeltoAdsSdk::IsShowingFullScreenAd());
    runFor(0.3f);
    EXPECT_EQ(calls.closed, 1);
    EXPECT_FALSE(VeltoAdsSdk::IsShowingFullScreenAd());
    // Waits out the app-open spacing, so the last check shows that the block was temporary.
    runFor(31.0f, 0.1f);
    resume();
    EXPECT_EQ(shows(AdFormat::AppOpen), 1);
}

TEST_F(AdsFacadeTest, FreeAdsGrantWithoutAnAdButBannersKeepTheirRules) {
    startSdk(1000);
    runFor(1.0f);
    // Switched on after the start, so ads are already loaded and the shows below pass them over by
    // choice.
    VeltoConfig::CONFIG()->freeAds = true;
    Calls calls;
    EXPECT_TRUE(interstitial(calls));
    EXPECT_EQ(calls.closed, 1);
    rewarded(calls);
    EXPECT_EQ(calls.rewards, std::vector<bool>{true});
    // The answer is no although ShowInterstitial has just returned true: that result means the
    // game may go on, not that an ad was needed.
    EXPECT_FALSE(VeltoAdsSdk::CheckNeedShowInterstitial());
    EXPECT_EQ(shows(AdFormat::Interstitial) + shows(AdFormat::Rewarded), 0);
    // No ad was shown, so no time is stamped.
    EXPECT_EQ(VeltoAdsSdk::s_lastTimeShowInter(), 0.0f);
    VeltoAdsSdk::ShowBanner();
    ASSERT_FALSE(ads().bannerViews().empty());
    EXPECT_TRUE(ads().bannerViews().front()->visible());
    runFor(1.0f);
    EXPECT_TRUE(adLogs().empty());
}

TEST_F(AdsFacadeTest, BlockedPlacementRefusesTheInterstitialAndGrantsTheReward) {
    startSdk(1000);
    // The second entry has a blank after the comma, and the placement is still recognised.
    setRemote("{}", "main_hint, decor_grid_buyadsitem");
    runFor(61.0f, 0.25f);
    Calls calls;
    EXPECT_FALSE(interstitial(calls, "main_hint"));
    EXPECT_EQ(calls.closed, 1);
    rewarded(calls, "decor_grid_buyadsitem");
    // A blocked placement gives the reward without an ad, while a blocked interstitial is refused
    // but still calls back.
    EXPECT_EQ(calls.rewards, std::vector<bool>{true});
    EXPECT_TRUE(VeltoAdsSdk::IsBlockAds("main_hint"));
    // The readiness answer leaves the block list alone.
    EXPECT_TRUE(VeltoAdsSdk::CheckNeedShowInterstitial());
    runFor(1.0f);
    EXPECT_EQ(shows(AdFormat::Interstitial) + shows(AdFormat::Rewarded), 0);
    EXPECT_TRUE(adLogs().empty());
    // Another placement goes through at the same moment, so the refusal above came from the list
    // and not from time or loading.
    EXPECT_TRUE(interstitial(calls, "level_gameview_btnhome"));
}

TEST_F(AdsFacadeTest, NewerAppVersionStopsInterstitialsAndBannersButNotAppOpenAds) {
    startSdk(1000);
    // Built by hand because setRemote takes no app version. There is no text to decode, so
    // DecodeData is not needed.
    auto config = std::make_shared<RemoteConfig>();
    config->upAppVersion = 20;  // the app is 1.25, version number 25
    RemoteConfig::SetConfig(config);
    runFor(61.0f, 0.25f);
    Calls calls;
    EXPECT_FALSE(interstitial(calls));
    EXPECT_FALSE(VeltoAdsSdk::IsBannerOKToShow());
    VeltoAdsSdk::ShowBanner();
    VeltoAdsSdk::ShowBannerCollapsible();
    // The check reads the network's record, so it covers the normal and the collapsible banner
    // together.
    EXPECT_EQ(ads().record().count("bannerShow"), 0);
    resume();
    EXPECT_EQ(shows(AdFormat::AppOpen), 1);
}

TEST_F(AdsFacadeTest, BannersWaitForTheirRemoteStartTime) {
    startSdk(10);
    setRemote(R"({"timeStartToShowBanner":30})");
    tick();
    VeltoAdsSdk::ShowBanner();
    EXPECT_EQ(ads().record().count("bannerShow"), 0);
    // Ten seconds had passed before the run began, so this reaches about 30.5 s since the first
    // open, just over the limit.
    runFor(20.5f, 0.25f);
    engine::Log::Capture log;
    VeltoAdsSdk::ShowBanner();
    EXPECT_EQ(ads().record().count("bannerShow"), 1);
    EXPECT_TRUE(log.contains("Show Banner"));
    VeltoAdsSdk::ShowBannerCollapsible();
    // The collapsible banner logs this wording, which the test fixes as it stands.
    EXPECT_TRUE(log.contains("Show Rewarded Collap"));
}

TEST_F(AdsFacadeTest, RemoveAdsStopsInterstitialsAndBanners) {
    startSdk(1000);
    runFor(61.0f, 0.25f);
    // Establishes that an interstitial would be due, so the answers after the switch can be put
    // down to the switch.
    EXPECT_TRUE(VeltoAdsSdk::CheckNeedShowInterstitial());
    VeltoAdsSdk::SetRemoveAds(true);
    EXPECT_FALSE(VeltoAdsSdk::CheckNeedShowInterstitial());
    EXPECT_FALSE(VeltoAdsSdk::IsInterstitialOKToShow());
    EXPECT_FALSE(VeltoAdsSdk::IsBannerOKToShow());
}

TEST_F(AdsFacadeTest, WithoutAnAdapterEveryShowReportsFailureAtOnce) {
    // The SDK is deliberately not started here, so no adapter exists. The callbacks have to run
    // inside the calls, as no frame follows.
    Calls calls;
    EXPECT_FALSE(interstitial(calls));
    rewarded(calls);
    int done = 0;
    VeltoAdsSdk::ShowAppOpen([&done] { ++done; });
    EXPECT_EQ(calls.closed, 1);
    EXPECT_EQ(calls.rewards, std::vector<bool>{false});
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(VeltoAdsSdk::IsRewardedReady());
    EXPECT_EQ(VeltoAdsSdk::GetNativeAd(), nullptr);
    // These two have nothing to check; they just have to return without an adapter.
    VeltoAdsSdk::HideBanner();
    VeltoAdsSdk::ReloadBannerCollapsible();
}

TEST_F(AdsFacadeTest, ShowsAndOutcomesAreLoggedWithTheirAnalyticsEvents) {
    // One second keeps the outcome clear of the guard that drops a log within a third of a second
    // of the previous one. With the default quick close the COMPLETE and FAIL entries would not
    // appear.
    script(AdFormat::Interstitial).shows.push_back(closesAfter(1.0f));
    script(AdFormat::Rewarded).shows.push_back(closesAfter(1.0f));
    script(AdFormat::Rewarded).shows.push_back(withoutReward(true, 1.0f));
    startSdk(1000);
    runFor(61.0f, 0.25f);
    Calls calls;
    ASSERT_TRUE(interstitial(calls, "order_gameplay_btndone"));
    runFor(2.0f);
    rewarded(calls, "main_hint");
    runFor(2.0f);
    rewarded(calls, "decor_buy");
    runFor(2.0f);
    EXPECT_EQ(calls.closed, 1);
    EXPECT_EQ(calls.rewards, (std::vector<bool>{true, false}));
    EXPECT_EQ(adLogs(), (std::vector<std::string>{"INTERSTITIAL/SHOW/order_gameplay_btndone",
                                                  "INTERSTITIAL/COMPLETE/order_gameplay_btndone",
                                                  "REWARDED/SHOW/main_hint", "REWARDED/COMPLETE/main_hint",
                                                  "REWARDED/SHOW/decor_buy", "REWARDED/FAIL/decor_buy"}));
    std::vector<std::string> names;
    for (const auto& n : analyticsNames())
        if (n.rfind("ad_show", 0) == 0 || n.rfind("ad_complete", 0) == 0) names.push_back(n);
    // The interstitial's completion and the failed reward are in the ad log but have no analytics
    // event.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_show_interstitial", "ad_show_rewarded", "ad_complete_rewarded",
                                               "ad_show_rewarded"}));
}

TEST_F(AdsFacadeTest, AdLogMapsOnlyThreePairsToAnalyticsEvents) {
    struct Case {
        GameLoggerAdsType type;
        GameLoggerAdsState state;
        const char* analytics;
    };
    using T = GameLoggerAdsType;
    using S = GameLoggerAdsState;
    // An empty string means that the pair is logged without an analytics event.
    const Case cases[] = {
        {T::INTERSTITIAL, S::SHOW, "ad_show_interstitial"}, {T::INTERSTITIAL, S::COMPLETE, ""},
        {T::INTERSTITIAL, S::FAIL, ""},                     {T::REWARDED, S::SHOW, "ad_show_rewarded"},
        {T::REWARDED, S::COMPLETE, "ad_complete_rewarded"}, {T::REWARDED, S::FAIL, ""},
        {T::REWARDED_INTER, S::SHOW, ""},                   {T::OPEN_ADS, S::SHOW, ""},
        {T::OPEN_ADS, S::COMPLETE, ""},
    };
    startSdk(1000);
    runFor(0.5f);
    std::vector<std::string> expectedLogs, expectedNames;
    for (const Case& c : cases) {
        // Remembers how many events there were, so that just those added by this call are
        // compared.
        const size_t before = analyticsNames().size();
        VeltoSdk::LogAds(c.type, c.state, "p");
        // Slightly more than a third of a second, so the next call is not dropped by the guard.
        runFor(0.35f);
        const auto names = analyticsNames();
        std::vector<std::string> added(names.begin() + static_cast<long>(before), names.end());
        std::vector<std::string> expected;
        if (*c.analytics) expected.push_back(c.analytics);
        EXPECT_EQ(added, expected) << ToString(c.type) << "/" << ToString(c.state);
        // The ad log is expected for each pair, whether or not it has an analytics event.
        expectedLogs.push_back(std::string(ToString(c.type)) + "/" + std::string(ToString(c.state)) + "/p");
    }
    EXPECT_EQ(adLogs(), expectedLogs);
}

TEST_F(AdsFacadeTest, OutcomeWithinAThirdOfASecondOfItsShowIsNotLogged) {
    startSdk(1000);
    runFor(61.0f, 0.25f);
    Calls calls;
    // By default the ad closes at once and its report arrives about 0.2 s later, inside the guard.
    // The caller still gets its callback; just the COMPLETE entry is left out.
    ASSERT_TRUE(interstitial(calls));
    runFor(1.0f);
    EXPECT_EQ(calls.closed, 1);
    EXPECT_EQ(adLogs(), std::vector<std::string>{"INTERSTITIAL/SHOW/main_gameview_btnhome"});
}

TEST_F(AdsFacadeTest, FailedInterstitialShowClosesIsLoggedAsFailAndReloads) {
    script(AdFormat::Interstitial).shows.push_back(failsToShow());
    startSdk(1000);
    runFor(61.0f, 0.25f);
    const int loadsBefore = loads(AdFormat::Interstitial);
    Calls calls;
    // True means that the show was handed on, not that it succeeded; the failure arrives with the
    // next frames.
    ASSERT_TRUE(interstitial(calls));
    // The failure comes back at once; move the show's log back so the guard lets the outcome through.
    VeltoSdk::lastTimeLogAds() -= 1.0f;
    runFor(0.5f);
    EXPECT_EQ(calls.closed, 1);
    EXPECT_FALSE(VeltoAdsSdk::IsShowingFullScreenAd());
    // The show's log and the failure's go out together, so they may arrive in either order.
    EXPECT_THAT(adLogs(), ::testing::UnorderedElementsAre("INTERSTITIAL/SHOW/main_gameview_btnhome",
                                                          "INTERSTITIAL/FAIL/main_gameview_btnhome"));
    EXPECT_EQ(loads(AdFormat::Interstitial), loadsBefore + 1);
    EXPECT_TRUE(VeltoAdsSdk::IsInterstitialReady());
}

TEST_F(AdsFacadeTest, AppOpenObjectIsPersistentAndShowsTheFirstAppOpenOnce) {
    startSdk(1000);
    setRemote(R"({"showAppOpenFirst":true})");
    runFor(1.0f);
    VeltoAppOpenManager* manager = VeltoAppOpenManager::INSTANCE();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "VeltoAppOpen");
    // The search of the scene must find the same object that the static accessor returns.
    EXPECT_EQ(engine::findObjectOfType<VeltoAppOpenManager>(), manager);
    manager->CheckShowAppOpenFirst();
    // The first call clears the flag, which makes the second call below do nothing.
    EXPECT_FALSE(VeltoAppOpenManager::needShowAppOpenFirst());
    EXPECT_EQ(shows(AdFormat::AppOpen), 1);
    // Forty seconds are more than the app-open spacing, so the cleared flag is what prevents
    // another show.
    runFor(40.0f, 0.25f);
    manager->CheckShowAppOpenFirst();
    EXPECT_EQ(shows(AdFormat::AppOpen), 1);
}

}  // namespace
