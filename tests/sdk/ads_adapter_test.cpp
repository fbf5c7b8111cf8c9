/*
 * Drives the ad adapter against a scripted ad network and checks what it requests, when it does
 * so, and what it reports back to its caller. A test usually queues outcomes, starts the SDK,
 * steps frames and then reads the network's record of calls. Outcomes come before the start
 * because the first loads go out within the first half second and would otherwise get the default
 * result. Delays and back-offs are measured in stepped time, so the step length sets how tight a
 * tolerance can be.
 */
#include <algorithm>
#include <cmath>

#include "VeltoSdk/VeltoSdk/Ads/AdsAdmob.h"
#include "ads_fixture.h"
#include "engine/services/attribution.h"

using namespace Velto;
using ads_test::AdFormat;
using engine::services::AdError;
using engine::services::AdNetwork;
using engine::services::AdValue;

namespace {

// The helpers build their results from the network's record at the moment of the call, so a list
// taken earlier does not grow as more frames run.
class AdsAdapterTest : public ads_test::AdsTest {
protected:
    // Looks the adapter up on each call, so it still works after a restart. Throwing turns an
    // absent adapter into a test failure instead of a null dereference.
    IAdsManager& adapter() {
        IAdsManager* a = VeltoAdsSdk::s_adsManager();
        if (!a) throw std::runtime_error("no ad adapter");
        return *a;
    }
    // The times at which new loads of the format were asked for while stepping that long.
    std::vector<float> loadTimes(AdFormat format, float seconds) {
        std::vector<float> times;
        // Loads already made before the call are counted as seen, so they never show up in the
        // result.
        int seen = loads(format);
        float until = now() + seconds;
        while (now() < until) {
            // This step is also the resolution of the recorded times: a load is stamped up to 0.05
            // s after it was made.
            tick(0.05f);
            // Two loads within one step give two entries with the same time, so the size of the
            // result is still the number of loads.
            for (int n = loads(format); seen < n; ++seen) times.push_back(now());
        }
        return times;
    }
    std::map<std::string, std::string> mediationFlags() {
        std::map<std::string, std::string> flags;
        // Joining adapter and key keeps equal keys of different adapters apart. If a flag is sent
        // twice, the later value wins.
        for (const auto& f : ads().mediationConsent()) flags[f.adapter + "/" + f.key] = f.value;
        return flags;
    }
    std::vector<std::string> requestOrder() {
        std::vector<std::string> order;
        // Banner loads are recorded under a call name of their own, so both names are needed to
        // get one common order. A collapsible banner would also appear as "banner" here.
        for (const auto& c : ads().record().calls()) {
            if (c.name == "load") order.push_back(c.args["format"]);
            if (c.name == "bannerLoad") order.push_back("banner");
        }
        return order;
    }
};

TEST_F(AdsAdapterTest, ConsentAnswerDecidesTheMediationFlagsAndTheStart) {
    // Starting the network SDK and loading ads are separate expectations, because after a failed
    // update or form ads still load although "initialize" is not called.
    struct Case {
        const char* name;
        std::optional<AdError> updateError;
        std::optional<AdError> formError;
        bool canRequestAds;
        bool sdkStarted;
        bool adsLoaded;
        const char* consent;
    };
    const Case cases[] = {
        {"given", std::nullopt, std::nullopt, true, true, true, "true"},
        {"refused", std::nullopt, std::nullopt, false, false, false, "false"},
        {"update failed", AdError{2, "Network error"}, std::nullopt, true, false, true, "false"},
        {"form failed", std::nullopt, AdError{5, "Form unavailable"}, true, false, true, "false"},
    };
    for (const Case& c : cases) {
        auto& consent = ads().script().consent;
        // The consent script has to be in place before startSdk, since the answer decides what the
        // start does.
        consent.updateError = c.updateError;
        consent.formError = c.formError;
        consent.canRequestAds = c.canRequestAds;
        startSdk(1000);
        runFor(1.0f);
        EXPECT_EQ(ads().record().count("initialize"), c.sdkStarted ? 1 : 0) << c.name;
        EXPECT_EQ(loads(AdFormat::Interstitial) > 0, c.adsLoaded) << c.name;
        // A failed update ends the consent flow before the form, so the form is not requested. A
        // refusal still passes through it once.
        EXPECT_EQ(ads().record().count("loadAndShowConsentFormIfRequired"), c.updateError ? 0 : 1) << c.name;
        auto flags = mediationFlags();
        // Indexing a flag that was not sent yields an empty string, which differs from the
        // expected values and so fails the check.
        EXPECT_EQ(flags["first/gdpr_consent"], c.consent) << c.name;
        EXPECT_EQ(flags["first/gdpr_message_version"], "v1.0.0") << c.name;
        EXPECT_EQ(flags["first/ccpa_consent"], c.consent) << c.name;
        EXPECT_EQ(flags["second/gdpr.consent"], c.consent) << c.name;
        EXPECT_EQ(flags["second/privacy.consent"], c.consent) << c.name;
        EXPECT_EQ(flags["third/consent"], c.consent) << c.name;
        // This flag is "true" in all four cases and does not follow the answer as the others do.
        EXPECT_EQ(flags["third/do_not_sell"], "true") << c.name;
        if (!c.adsLoaded) {
            int rewards = 0;
            // The sum tells the outcomes apart: one refusal gives 1, two refusals give 2, and a
            // granted reward gives at least 100. No frame is stepped, so the answer has to come
            // within the call.
            adapter().ShowRewarded([&rewards](bool r) { rewards += r ? 100 : 1; });
            EXPECT_EQ(rewards, 1) << c.name;
        }
        // The counts above are meant per case, so the next case needs a fresh run.
        restart();
    }
}

TEST_F(AdsAdapterTest, NothingIsRequestedBeforeTheConsentAnswer) {
    // The two delays add up to 3 s. The first check at 2.8 s falls just before the answer and the
    // second at 3.3 s just after it.
    ads().script().consent.updateDelay = 1.0f;
    ads().script().consent.formDelay = 2.0f;
    startSdk(1000);
    runFor(2.8f);
    EXPECT_TRUE(requestOrder().empty());
    // The mediation flags wait for the answer too, not just the ad requests.
    EXPECT_TRUE(ads().mediationConsent().empty());
    EXPECT_EQ(ads().record().count("initialize"), 0);
    runFor(0.5f);
    EXPECT_FALSE(requestOrder().empty());
}

TEST_F(AdsAdapterTest, FirstLoadsGoOutInOrderAfterTheStart) {
    startSdk(1000);
    runFor(0.5f);
    EXPECT_EQ(requestOrder(), (std::vector<std::string>{"interstitial", "rewarded", "banner", "app_open", "native"}));
    auto names = [this] {
        std::vector<std::string> out;
        for (const auto& c : ads().record().calls()) out.push_back(c.name);
        return out;
    }();
    // Gives the index of the first call with that name, or the size of the list if there is none.
    // An absent "initialized" therefore sorts after "load" and fails the comparison below.
    auto at = [&names](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("initialized"), at("load"));
    EXPECT_TRUE(VeltoAdsSdk::IsInterstitialReady());
    EXPECT_TRUE(VeltoAdsSdk::IsRewardedReady());
    ASSERT_NE(VeltoAdsSdk::GetNativeAd(), nullptr);
    EXPECT_EQ(VeltoAdsSdk::GetNativeAd()->format(), AdFormat::Native);
    // The normal banner loads hidden, full width along the bottom; the collapsible waits to be asked.
    auto views = ads().bannerViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->adUnitId(), "unit-banner");
    EXPECT_FALSE(views[0]->visible());
    EXPECT_TRUE(views[0]->loaded());
    EXPECT_EQ(views[0]->position(), engine::services::AdPosition::Bottom);
    EXPECT_EQ(views[0]->size(), engine::services::AdSize::anchoredAdaptive(411));
}

TEST_F(AdsAdapterTest, EmptyAdUnitIdsSkipTheirFormats) {
    // Replaces the configuration the fixture wrote in its constructor, so it must come before the
    // start. Only the interstitial keeps an ad unit id.
    writeVeltoConfig({{"appToken", "vapp"}, {"adjustAppToken", "attribtoken1"}, {"admobInterstitial", "unit-interstitial"}});
    startSdk(1000);
    runFor(0.5f);
    EXPECT_EQ(requestOrder(), std::vector<std::string>{"interstitial"});
    adapter().ShowBannerCollapsible();
    // Without an id, even an explicit show creates no view.
    EXPECT_TRUE(ads().bannerViews().empty());
    EXPECT_EQ(VeltoAdsSdk::GetNativeAd(), nullptr);
}

TEST_F(AdsAdapterTest, FailingFullScreenLoadBacksOffFiveSecondsPerAttemptAndStopsAtFive) {
    script(AdFormat::Interstitial).defaultLoad.success = false;
    startSdk(1000);
    // The waits are 5, 10, 15 and 20 s, which puts the fifth load at about 50 s. A sixth would be
    // due some 25 s later, well inside the 90 s window, so a count of five shows that the retries
    // stop.
    auto times = loadTimes(AdFormat::Interstitial, 90.0f);
    ASSERT_EQ(times.size(), 5u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        float gap = times[i] - times[i - 1];
        float expected = 5.0f * static_cast<float>(i);
        // After each failure: a tenth of a second to reach the main thread, then the back-off.
        EXPECT_GE(gap, expected + 0.05f) << i;
        // For the first gap the bounds are 5.05 to 5.25 s, for the fourth 20.05 to 20.25 s. The
        // slack covers the 0.05 s steps.
        EXPECT_LE(gap, expected + 0.25f) << i;
    }
    EXPECT_FALSE(VeltoAdsSdk::IsInterstitialReady());
}

TEST_F(AdsAdapterTest, BackOffCountRestartsAfterASuccess) {
    auto& loadsScript = script(AdFormat::Rewarded).loads;
    // The outcomes are used up in order: three for the loads up to the first ready ad, the fourth
    // for the reload after it has been shown.
    loadsScript.push_back(loadResult(false));
    loadsScript.push_back(loadResult(false));
    loadsScript.push_back(loadResult(true));
    loadsScript.push_back(loadResult(false));
    startSdk(1000);
    // Fails at once, then 5 s and 10 s later the third load succeeds.
    ASSERT_TRUE(runUntil([] { return VeltoAdsSdk::IsRewardedReady(); }, 20.0f));
    EXPECT_EQ(loads(AdFormat::Rewarded), 3);
    bool got = false;
    adapter().ShowRewarded([&got](bool r) { got = r; });
    runFor(0.3f);
    ASSERT_TRUE(got);
    ASSERT_EQ(loads(AdFormat::Rewarded), 4);
    // Taken up to 0.3 s after the fourth load failed, which is why the tolerance below is as wide
    // as 0.4 s.
    const float failedAt = now();
    // A count carried over from the two earlier failures would make this wait 15 s, and the 7 s
    // window would stay empty. One load after about 5 s shows that the success reset it.
    auto times = loadTimes(AdFormat::Rewarded, 7.0f);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0] - failedAt, 5.0f, 0.4f);
}

TEST_F(AdsAdapterTest, FailingBannerIsRetriedEveryFiveSecondsWithoutEnd) {
    script(AdFormat::Banner).defaultLoad.success = false;
    startSdk(1000);
    // With about 5.1 s between loads, the twelfth falls near 56 s and the thirteenth near 61 s, so
    // 59 s holds twelve. That is well past the five attempts a full-screen format gets.
    auto times = loadTimes(AdFormat::Banner, 59.0f);
    ASSERT_EQ(times.size(), 12u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 5.05f) << i;
        EXPECT_LE(times[i] - times[i - 1], 5.3f) << i;
    }
    // Each retry is a fresh view; the old one is destroyed.
    auto views = ads().bannerViews();
    EXPECT_EQ(views.size(), 12u);
    // Destroyed views stay in the list, and the last one is left out because it is the current
    // one. Comparing i + 1 also avoids the wrap-around that size() - 1 would have on an empty
    // list.
    for (std::size_t i = 0; i + 1 < views.size(); ++i) EXPECT_TRUE(views[i]->destroyed());
}

TEST_F(AdsAdapterTest, CollapsibleBannerShowsTheNormalOneUntilItHasLoaded) {
    // The one-second load leaves time to look at both views before the collapsible has anything to
    // show.
    script(AdFormat::CollapsibleBanner).loads.push_back(loadResult(true, 1.0f));
    startSdk(1000);
    runFor(0.5f);
    auto banner = ads().bannerViews().at(0);
    adapter().ShowBannerCollapsible();
    auto views = ads().bannerViews();
    ASSERT_EQ(views.size(), 2u);
    auto collapsible = views[1];
    EXPECT_EQ(collapsible->adUnitId(), "unit-collapsible");
    ASSERT_TRUE(collapsible->lastRequest());
    EXPECT_EQ(collapsible->lastRequest()->extras.at("collapsible"), "bottom");
    EXPECT_TRUE(banner->visible());
    EXPECT_TRUE(collapsible->visible());
    // Half a second into the load the normal banner still fills the place. The next wait takes the
    // total to 1.2 s, past the load, and the normal banner gives way.
    runFor(0.5f);
    EXPECT_TRUE(banner->visible());
    runFor(0.7f);
    EXPECT_TRUE(collapsible->loaded());
    EXPECT_FALSE(banner->visible());
    adapter().HideBannerCollapsible();
    EXPECT_FALSE(collapsible->visible());
}

TEST_F(AdsAdapterTest, EachCollapsibleShowReplacesTheView) {
    startSdk(1000);
    runFor(0.5f);
    adapter().ShowBannerCollapsible();
    adapter().ShowBannerCollapsible();
    auto views = ads().bannerViews();
    ASSERT_EQ(views.size(), 3u);
    // Index 0 is the normal banner, 1 the first collapsible and 2 its replacement.
    EXPECT_TRUE(views[1]->destroyed());
    EXPECT_FALSE(views[2]->destroyed());
    runFor(0.5f);
    EXPECT_TRUE(views[2]->loaded());
    // The replaced view had already sent its request, so both shows count as loads.
    EXPECT_EQ(loads(AdFormat::CollapsibleBanner), 2);
    adapter().ReloadBannerCollapsible();
    EXPECT_EQ(ads().bannerViews().size(), 4u);
    // A reload creates the new view hidden, although the one it replaces was being shown.
    EXPECT_FALSE(ads().bannerViews().back()->visible());
}

TEST_F(AdsAdapterTest, NormalBannerShowsHidesAndReloads) {
    startSdk(1000);
    runFor(0.5f);
    auto banner = ads().bannerViews().at(0);
    adapter().ShowBanner();
    EXPECT_TRUE(banner->visible());
    adapter().HideBanner();
    EXPECT_FALSE(banner->visible());
    adapter().ReloadBanner();
    // The old view can still be inspected after the reload. No frame is stepped here, so the
    // destruction and the new request both happen within the call.
    EXPECT_TRUE(banner->destroyed());
    EXPECT_EQ(loads(AdFormat::Banner), 2);
}

TEST_F(AdsAdapterTest, CloseReachesTheCallerAFifthOfASecondLaterThenReloads) {
    script(AdFormat::Interstitial).shows.push_back(closesAfter(3.0f));
    script(AdFormat::AppOpen).shows.push_back(closesAfter(3.0f));
    startSdk(1000);
    runFor(0.5f);
    int interstitialClosed = 0, appOpenClosed = 0;
    std::vector<bool> shown;
    adapter().ShowInterstitial([&](bool s) {
        ++interstitialClosed;
        shown.push_back(s);
    });
    adapter().ShowAppOpen([&] { ++appOpenClosed; });
    // Both ads close after 3 s, so one wait covers them. The 0.01 s step keeps closedAt close
    // enough to the real moment for the 0.04 s tolerance below.
    ASSERT_TRUE(runUntil([this] { return ads().record().count("closed") == 2; }, 4.0f, 0.01f));
    const float closedAt = now();
    // Read before the delayed report is handled, so the increase by one further down belongs to
    // that report.
    const int interstitialLoads = loads(AdFormat::Interstitial);
    ASSERT_TRUE(runUntil([&] { return interstitialClosed + appOpenClosed == 2; }, 1.0f, 0.01f));
    EXPECT_NEAR(now() - closedAt, 0.2f, 0.04f);
    EXPECT_EQ(shown, std::vector<bool>{true});
    EXPECT_EQ(loads(AdFormat::Interstitial), interstitialLoads + 1);
    // Leaves time for a second, unwanted callback to show itself and for the new ad to finish
    // loading.
    runFor(0.5f);
    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_TRUE(VeltoAdsSdk::IsInterstitialReady());
}

TEST_F(AdsAdapterTest, RewardFollowsTheEarnedRewardReportNotTheImpression) {
    struct Case {
        const char* name;
        AdNetwork::ShowOutcome outcome;
        bool rewarded;
    };
    const Case cases[] = {
        {"earned", closesAfter(1.0f), true},
        {"impression without reward", withoutReward(true, 1.0f), false},
        {"closed before any impression", withoutReward(false, 0.0f), false},
        {"failed to show", failsToShow(), false},
    };
    startSdk(1000);
    runFor(0.5f);
    // The cases share one run, so each depends on the ad that the one before it reloaded. That is
    // why readiness is asserted first.
    for (const Case& c : cases) {
        script(AdFormat::Rewarded).shows.push_back(c.outcome);
        ASSERT_TRUE(VeltoAdsSdk::IsRewardedReady()) << c.name;
        const int loadsBefore = loads(AdFormat::Rewarded);
        std::vector<bool> results;
        // A default thread id matches no running thread, so the check below also fails if the
        // callback never ran.
        std::thread::id on;
        adapter().ShowRewarded([&](bool r) {
            results.push_back(r);
            on = std::this_thread::get_id();
        });
        runFor(1.5f);
        // Comparing the whole list catches a wrong answer, no answer and a repeated answer alike.
        EXPECT_EQ(results, std::vector<bool>{c.rewarded}) << c.name;
        EXPECT_EQ(on, mainThread_) << c.name;
        // A closed or failed show both load the next ad.
        EXPECT_EQ(loads(AdFormat::Rewarded), loadsBefore + 1) << c.name;
    }
}

TEST_F(AdsAdapterTest, FailedShowsReportAtOnceOnTheMainThreadAndReload) {
    script(AdFormat::Interstitial).shows.push_back(failsToShow());
    script(AdFormat::AppOpen).shows.push_back(failsToShow());
    startSdk(1000);
    runFor(0.5f);
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    adapter().ShowInterstitial([&](bool shown) {
        seen.push_back(shown ? "interstitial closed" : "interstitial failed");
        threads.push_back(std::this_thread::get_id());
    });
    adapter().ShowAppOpen([&] {
        seen.push_back("app-open done");
        threads.push_back(std::this_thread::get_id());
    });
    // One frame of 1/60 s is enough for a failure, whereas a normal close takes about 0.2 s to
    // reach the caller.
    tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"interstitial failed", "app-open done"}));
    for (auto id : threads) EXPECT_EQ(id, mainThread_);
    runFor(0.5f);
    EXPECT_TRUE(VeltoAdsSdk::IsInterstitialReady());
    EXPECT_EQ(loads(AdFormat::Interstitial), 2);
    EXPECT_EQ(loads(AdFormat::AppOpen), 2);
}

TEST_F(AdsAdapterTest, ShowWithoutALoadedAdReportsAtOnce) {
    script(AdFormat::Interstitial).defaultLoad.success = false;
    script(AdFormat::AppOpen).defaultLoad.success = false;
    startSdk(1000);
    runFor(0.5f);
    std::vector<bool> shown;
    int appOpen = 0;
    adapter().ShowInterstitial([&](bool s) { shown.push_back(s); });
    adapter().ShowAppOpen([&] { ++appOpen; });
    // Nothing has been stepped since the calls, so the callbacks must have run inside them. The
    // record below shows that no show request reached the network.
    EXPECT_EQ(shown, std::vector<bool>{false});
    EXPECT_EQ(appOpen, 1);
    EXPECT_EQ(ads().record().count("show"), 0);
}

TEST_F(AdsAdapterTest, PaidEventsSendTheirRevenueAsADoubleToAttributionAndAnalytics) {
    // Amounts come in millionths of the currency unit: 1,234,567 becomes 1.234567 and 2,500
    // becomes 0.0025.
    script(AdFormat::Interstitial).shows.push_back(paying(AdValue{1'234'567, "EUR"}));
    auto bannerPaid = loadResult(true);
    bannerPaid.paid = AdValue{2'500, "USD"};
    script(AdFormat::Banner).loads.push_back(bannerPaid);
    startSdk(1000);
    runFor(0.5f);
    // The adapter has to cope with an empty callback when this show reports back.
    adapter().ShowInterstitial(nullptr);
    runFor(0.5f);
    const auto revenues = engine::services::Attribution::instance().adRevenues();
    ASSERT_EQ(revenues.size(), 2u);
    // The banner is paid when it loads, before the interstitial is shown, so it comes first.
    EXPECT_EQ(revenues[0].source, "admob_sdk");
    // Exact equality is intended: a value that had passed through a float would no longer equal
    // this double.
    EXPECT_EQ(revenues[0].revenue, 0.0025);
    EXPECT_EQ(revenues[0].currency, "USD");
    EXPECT_EQ(revenues[1].revenue, 1.234567);
    EXPECT_EQ(revenues[1].currency, "EUR");
    std::vector<engine::services::AnalyticsEvent> impressions;
    for (const auto& e : engine::services::Analytics::instance().events())
        if (e.name == "ad_impression") impressions.push_back(e);
    ASSERT_EQ(impressions.size(), 2u);
    const auto& p = impressions[1].parameters;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].name, "ad_platform");
    EXPECT_EQ(std::get<std::string>(p[0].value), "Admob");
    EXPECT_EQ(p[1].name, "value");
    // Reading the variant as a double throws if the value was stored as another type, so the type
    // is checked along with the amount.
    EXPECT_EQ(std::get<double>(p[1].value), 1.234567);
    EXPECT_EQ(p[2].name, "currency");
    EXPECT_EQ(std::get<std::string>(p[2].value), "EUR");
}

TEST_F(AdsAdapterTest, NativeAdFailuresBackOffLikeTheFullScreenFormats) {
    script(AdFormat::Native).defaultLoad.success = false;
    startSdk(1000);
    // The loads fall near 0, 5, 15, 30 and 50 s, so five fit into the minute. A steady five-second
    // retry, as for banners, would make about twelve.
    auto times = loadTimes(AdFormat::Native, 60.0f);
    EXPECT_EQ(times.size(), 5u);
    EXPECT_EQ(VeltoAdsSdk::GetNativeAd(), nullptr);
}

TEST_F(AdsAdapterTest, BannerPositionsMapOntoTheNetworkPositions) {
    using P = engine::services::AdPosition;
    using V = AdsViewPosition;
    // The three centred positions share one target, and a value outside the listed ones, such as
    // 42, falls back to the bottom.
    const std::pair<V, P> cases[] = {
        {V::TopLeft, P::TopLeft},       {V::TopCenter, P::Top},         {V::TopRight, P::TopRight},
        {V::Centered, P::Center},       {V::CenterLeft, P::Center},     {V::CenterRight, P::Center},
        {V::BottomLeft, P::BottomLeft}, {V::BottomCenter, P::Bottom},   {V::BottomRight, P::BottomRight},
        {static_cast<V>(42), P::Bottom},
    };
    for (auto [view, network] : cases) EXPECT_EQ(AdsAdmob::ConvertBannerPosition(view), network);
}

TEST_F(AdsAdapterTest, EndingTheRunWithReportsInFlightIsSafe) {
    script(AdFormat::Interstitial).shows.push_back(closesAfter(0.5f));
    startSdk(1000);
    runFor(0.5f);
    adapter().ShowInterstitial([](bool) {});
    adapter().ShowBannerCollapsible();
    // One frame is far less than the 0.5 s until the close, so the run ends with the interstitial
    // still open and the collapsible just requested.
    tick();
    restart();
    startSdk(1000);
    runFor(0.5f);
    // The new run has to load its own ad, unhindered by the show that the old one left unfinished.
    EXPECT_TRUE(VeltoAdsSdk::IsInterstitialReady());
}

}  // namespace
