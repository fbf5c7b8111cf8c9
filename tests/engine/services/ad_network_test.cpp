/*
 * Drives a scripted ad network through consent, initialization, loading, showing and banners. A
 * test sets up the script first, then makes the call, and waitIdle() lets the network thread
 * finish the work that is due before results are checked. Work with a delay counts engine time, so
 * it comes due only after seconds() has moved the clock and waitIdle() is called again. Callbacks
 * arrive on the network thread, which the thread probes confirm, and the network's record keeps
 * the calls for later checks.
 */
#include "engine/services/ad_network.h"

#include <fstream>

#include "services_fixture.h"

using namespace engine;
using namespace engine::services;
using services_test::ServicesTest;

namespace {

class AdNetworkTest : public ServicesTest {
protected:
    AdNetwork& ads = AdNetwork::instance();

    // Turns the callback style of load() into a direct result. The callback writes to locals by
    // reference, so it has to run before this returns; use it only for loads without a scripted
    // delay.
    std::shared_ptr<LoadedAd> loadNow(AdFormat format, std::optional<AdError>* error = nullptr) {
        std::shared_ptr<LoadedAd> got;
        ads.load(format, "unit-" + std::string(adFormatName(format)), {}, [&](std::shared_ptr<LoadedAd> ad, std::optional<AdError> e) {
            got = std::move(ad);
            // The error is overwritten on each load, so a success clears what an earlier failure
            // left in the caller's variable.
            if (error) *error = e;
        });
        ads.waitIdle();
        return got;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : ads.record().calls()) out.push_back(c.name);
        return out;
    }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(AdNetworkTest, ConsentFlowReportsOnTheNetworkThread) {
    ThreadProbe update, form;
    // Both errors start out filled, so finding them empty later proves that the callbacks ran and
    // reported no error.
    std::optional<AdError> updateError{AdError{}}, formError{AdError{}};
    ads.requestConsentInfoUpdate({}, [&](std::optional<AdError> e) {
        updateError = e;
        update.hit();
    });
    ads.waitIdle();
    EXPECT_TRUE(update.offMain());
    EXPECT_FALSE(updateError);
    // The update alone does not permit ads; permission comes only once the form step has finished.
    EXPECT_FALSE(ads.canRequestAds());
    ads.loadAndShowConsentFormIfRequired([&](std::optional<AdError> e) {
        formError = e;
        form.hit();
    });
    ads.waitIdle();
    EXPECT_TRUE(form.offMain());
    EXPECT_FALSE(formError);
    EXPECT_TRUE(ads.canRequestAds());
    EXPECT_EQ(ads.record().named("consentForm").at(0).args["shown"], true);
}

struct ConsentCase {
    const char* name;
    bool updateFails, formFails, allowed;
    bool expectUpdateError, expectFormError, expectCanRequest;
};

// Runs one body over a table of scripted consent results, with the fixture supplying the network
// and the parameter supplying the case.
class ConsentOutcomes : public AdNetworkTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentOutcomes, FollowTheScript) {
    const ConsentCase c = GetParam();
    if (c.updateFails) ads.script().consent.updateError = AdError{2, "network"};
    if (c.formFails) ads.script().consent.formError = AdError{5, "form"};
    ads.script().consent.canRequestAds = c.allowed;
    std::optional<AdError> u, f;
    ads.requestConsentInfoUpdate({}, [&](std::optional<AdError> e) { u = e; });
    // Queued right behind the update without waiting in between, so the form step runs even when
    // the update fails.
    ads.loadAndShowConsentFormIfRequired([&](std::optional<AdError> e) { f = e; });
    ads.waitIdle();
    EXPECT_EQ(u.has_value(), c.expectUpdateError);
    EXPECT_EQ(f.has_value(), c.expectFormError);
    EXPECT_EQ(ads.canRequestAds(), c.expectCanRequest);
}

// After the name come three inputs (update fails, form fails, consent allowed) and then three
// expected results. A failed update still ends with ads allowed, since the form step settles
// consent, while a failed form leaves them blocked even though the script would allow them.
INSTANTIATE_TEST_SUITE_P(Cases, ConsentOutcomes,
                         ::testing::Values(ConsentCase{"allowed", false, false, true, false, false, true},
                                           ConsentCase{"refused", false, false, false, false, false, false},
                                           ConsentCase{"updateError", true, false, true, true, false, true},
                                           ConsentCase{"formError", false, true, true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each flag is kept as its own entry in call order, so two flags for the same adapter do not
// replace one another.
TEST_F(AdNetworkTest, MediationConsentFlagsAreRecordedInOrder) {
    ads.setMediationConsent("first", "gdpr_consent", "true");
    ads.setMediationConsent("first", "gdpr_message_version", "v1.0.0");
    ads.setMediationConsent("second", "gdpr.consent", "true");
    const auto flags = ads.mediationConsent();
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(flags[1].value, "v1.0.0");
    EXPECT_EQ(flags[2].key, "gdpr.consent");
}

TEST_F(AdNetworkTest, InitializeCompletesAfterItsDelayWithTheAdapters) {
    ads.script().initializeDelay = 0.1f;
    // One adapter is scripted as not ready. Initialization must still complete and pass that
    // status on to the callback.
    ads.script().adapters["second"] = {false, "Timeout"};
    ThreadProbe probe;
    std::map<std::string, AdapterStatus> got;
    ads.initialize([&](const auto& adapters) {
        got = adapters;
        probe.hit();
    });
    // Idle here means that nothing is due yet: the delayed completion stays pending until engine
    // time moves by 0.1 seconds.
    ads.waitIdle();
    EXPECT_FALSE(ads.initialized());
    seconds(0.1f, 0.05f);
    ads.waitIdle();
    EXPECT_TRUE(probe.offMain());
    EXPECT_TRUE(ads.initialized());
    EXPECT_EQ(got.size(), 2u);
    EXPECT_FALSE(got.at("second").ready);
}

TEST_F(AdNetworkTest, ScriptedLoadsFailThenSucceedOnTheNetworkThread) {
    // Scripted loads are used up in order, one for each call. The third load finds the list empty
    // and takes the default, which succeeds, so the record ends with 3 loads and 2 failures.
    ads.script().format(AdFormat::Interstitial).loads = {{false, {3, "No fill."}, 0, {}}, {false, {0, "Internal"}, 0, {}}};
    std::optional<AdError> error;
    EXPECT_EQ(loadNow(AdFormat::Interstitial, &error), nullptr);
    EXPECT_EQ(error->code, 3);
    EXPECT_EQ(loadNow(AdFormat::Interstitial, &error), nullptr);
    EXPECT_EQ(error->message, "Internal");
    auto ad = loadNow(AdFormat::Interstitial, &error);
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(error);
    EXPECT_TRUE(ad->canShow());
    EXPECT_EQ(ad->adUnitId(), "unit-interstitial");
    EXPECT_EQ(ads.record().count("load"), 3);
    EXPECT_EQ(ads.record().count("loadFailed"), 2);
}

TEST_F(AdNetworkTest, LoadDelayCountsEngineTime) {
    ads.script().format(AdFormat::AppOpen).defaultLoad.delay = 2;
    std::shared_ptr<LoadedAd> got;
    ads.load(AdFormat::AppOpen, "open", {}, [&](auto ad, auto) { got = ad; });
    // Stops just short of the 2 second delay. The worker must still hold the load as delayed, and
    // the last 0.1 seconds release it.
    seconds(1.9f, 0.1f);
    ads.waitIdle();
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(ads.worker().delayedCount(), 1u);
    seconds(0.1f, 0.1f);
    ads.waitIdle();
    EXPECT_NE(got, nullptr);
}

TEST_F(AdNetworkTest, ShowReportsImpressionPaidAndCloseOnceEach) {
    auto ad = loadNow(AdFormat::Interstitial);
    // Pushed after the load but before the show, since the entry is consumed when the ad is shown.
    // The amount is in millionths, so 1234567 stands for 1.234567 EUR.
    ads.script().format(AdFormat::Interstitial).shows.push_back({false, {}, true, AdValue{1234567, "EUR"}, true, {}, 0});
    std::vector<std::string> events;
    ThreadProbe probe;
    AdValue paid;
    ad->setCallbacks({[&](const AdValue& v) { paid = v; events.push_back("paid"); },
                      [&] { events.push_back("impression"); probe.hit(); },
                      [&] { events.push_back("closed"); },
                      [&](const AdError&) { events.push_back("failed"); }});
    ad->show();
    // An ad is spent as soon as show() is called, even before its events arrive.
    EXPECT_FALSE(ad->canShow());
    ads.waitIdle();
    EXPECT_EQ(events, (V{"impression", "paid", "closed"}));
    EXPECT_TRUE(probe.offMain());
    EXPECT_EQ(paid.micros, 1234567);
    EXPECT_EQ(paid.currencyCode, "EUR");

    // Showing a spent ad again goes to the failure callback and does not repeat the earlier
    // events.
    ad->show();
    ads.waitIdle();
    EXPECT_EQ(events.back(), "failed");
}

TEST_F(AdNetworkTest, RewardedEarnsItsRewardAndClosesAfterTheViewerDelay) {
    auto ad = loadNow(AdFormat::Rewarded);
    // Held by reference so that the edits below reach the script itself; a copy would leave the
    // default show unchanged.
    auto& show = ads.script().format(AdFormat::Rewarded).defaultShow;
    show.closeDelay = 5;
    show.reward = {"gems", 3};
    std::vector<std::string> events;
    // The callbacks are, in order, paid, impression, closed and failed. Those left empty here are
    // simply not reported.
    ad->setCallbacks({{}, [&] { events.push_back("impression"); }, [&] { events.push_back("closed"); }, {}});
    AdReward reward;
    ad->show([&](const AdReward& r) { reward = r; events.push_back("reward"); });
    ads.waitIdle();
    // The reward comes while the ad is still open. Only the close waits for the delay, so at 4.9
    // seconds there are still two events and the last 0.1 brings the third.
    EXPECT_EQ(events, (V{"impression", "reward"}));
    EXPECT_EQ(reward.amount, 3);
    seconds(4.9f, 0.1f);
    ads.waitIdle();
    EXPECT_EQ(events.size(), 2u);
    seconds(0.1f, 0.1f);
    ads.waitIdle();
    EXPECT_EQ(events.back(), "closed");
}

// The scripted show has no impression, paid value or reward, so the close has to arrive alone.
TEST_F(AdNetworkTest, RewardedClosedBeforeImpressionEarnsNothing) {
    auto ad = loadNow(AdFormat::Rewarded);
    ads.script().format(AdFormat::Rewarded).shows.push_back({false, {}, false, std::nullopt, false, {}, 0});
    std::vector<std::string> events;
    ad->setCallbacks({[&](const AdValue&) { events.push_back("paid"); }, [&] { events.push_back("impression"); },
                      [&] { events.push_back("closed"); }, {}});
    ad->show([&](const AdReward&) { events.push_back("reward"); });
    ads.waitIdle();
    EXPECT_EQ(events, (V{"closed"}));
}

TEST_F(AdNetworkTest, FailedShowReportsOnlyTheFailure) {
    auto ad = loadNow(AdFormat::Interstitial);
    // Only the failure flag is set, so code 1 is the error a failed show reports when the script
    // leaves it alone.
    ads.script().format(AdFormat::Interstitial).defaultShow.fail = true;
    std::vector<std::string> events;
    ThreadProbe probe;
    ad->setCallbacks({{}, [&] { events.push_back("impression"); }, [&] { events.push_back("closed"); },
                      [&](const AdError& e) { events.push_back("failed " + std::to_string(e.code)); probe.hit(); }});
    ad->show();
    ads.waitIdle();
    EXPECT_EQ(events, (V{"failed 1"}));
    EXPECT_TRUE(probe.offMain());
}

TEST_F(AdNetworkTest, NativeAdsLoadButNeverShowFullScreen) {
    auto ad = loadNow(AdFormat::Native);
    ASSERT_NE(ad, nullptr);
    // The ad did load, but its format has no full screen presentation, so canShow() stays false.
    EXPECT_FALSE(ad->canShow());
    ad->destroy();
    EXPECT_TRUE(ad->destroyed());
}

TEST_F(AdNetworkTest, BannersLoadThroughTheirViews) {
    // The throw happens in the call itself, on the caller's thread, and not through the load
    // callback.
    EXPECT_THROW(ads.load(AdFormat::Banner, "b", {}, {}), std::invalid_argument);
}

TEST_F(AdNetworkTest, BannerViewKeepsItsPlaceSizeVisibilityAndRequest) {
    auto view = ads.createBanner("banner-unit", AdSize::anchoredAdaptive(411), AdPosition::Bottom);
    ads.script().format(AdFormat::Banner).defaultLoad.paid = AdValue{500, "USD"};
    std::vector<std::string> events;
    ThreadProbe probe;
    view->setCallbacks({[&] { events.push_back("loaded"); probe.hit(); },
                        [&](const AdError&) { events.push_back("failed"); },
                        [&](const AdValue& v) { events.push_back("paid " + std::to_string(v.micros)); }});
    view->load({});
    // Hidden while the load may still be under way. The finished load must report its events and
    // still leave the banner hidden.
    view->hide();
    ads.waitIdle();
    EXPECT_EQ(events, (V{"loaded", "paid 500"}));
    EXPECT_TRUE(probe.offMain());
    EXPECT_TRUE(view->loaded());
    EXPECT_FALSE(view->visible());
    EXPECT_FALSE(view->collapsible());
    // The adaptive size keeps the requested width of 411 and reports a height of 50.
    EXPECT_EQ(view->size(), (AdSize{411, 50, true}));
    EXPECT_EQ(view->position(), AdPosition::Bottom);
    view->show();
    EXPECT_TRUE(view->visible());
    view->destroy();
    EXPECT_TRUE(view->destroyed());
    EXPECT_FALSE(view->visible());
    // Loading a destroyed view adds no events, so the count stays at 2, though the view remains in
    // the network's list.
    view->load({});
    ads.waitIdle();
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(ads.bannerViews().size(), 1u);
}

TEST_F(AdNetworkTest, CollapsibleRequestUsesTheCollapsibleScript) {
    // The failure is scripted for the collapsible format, while the view below is created like any
    // other banner. The "collapsible" extra in the request selects this script, so the first load
    // fails and the second falls through to the default.
    ads.script().format(AdFormat::CollapsibleBanner).loads.push_back({false, {3, "No fill."}, 0, {}});
    auto view = ads.createBanner("collapsible-unit", AdSize::anchoredAdaptive(411), AdPosition::Bottom);
    std::vector<std::string> events;
    view->setCallbacks({[&] { events.push_back("loaded"); }, [&](const AdError&) { events.push_back("failed"); }, {}});
    view->load({{{"collapsible", "bottom"}}});
    ads.waitIdle();
    view->load({{{"collapsible", "bottom"}}});
    ads.waitIdle();
    EXPECT_EQ(events, (V{"failed", "loaded"}));
    EXPECT_TRUE(view->collapsible());
    EXPECT_EQ(view->lastRequest()->extras.at("collapsible"), "bottom");
}

// The first load takes the scripted one second delay and the second takes the default without one.
// When the first comes due its report is dropped, so the count stays at 1.
TEST_F(AdNetworkTest, ALaterLoadSupersedesAPendingOne) {
    ads.script().format(AdFormat::Banner).loads.push_back({true, {}, 1.0f, {}});
    auto view = ads.createBanner("banner-unit", {}, AdPosition::Bottom);
    int loaded = 0;
    view->setCallbacks({[&] { ++loaded; }, {}, {}});
    view->load({});
    view->load({});
    ads.waitIdle();
    seconds(1.0f, 0.1f);
    ads.waitIdle();
    EXPECT_EQ(loaded, 1);
}

TEST_F(AdNetworkTest, MainThreadExecutorRunsAtTheNextFrame) {
    bool ran = false;
    std::thread::id on;
    // Joining the thread ensures that the task has been handed over before the check below. It
    // still has not run, because only the next frame on the main thread runs it.
    std::thread([&] { ads.executeOnMainThread([&] { ran = true; on = std::this_thread::get_id(); }); }).join();
    EXPECT_FALSE(ran);
    step();
    EXPECT_TRUE(ran);
    EXPECT_EQ(on, std::this_thread::get_id());
}

// The journal on disk keeps just enough of the unit id to tell units apart, such as its ending
// 1111, while the record in memory keeps the full id for tests to compare.
TEST_F(AdNetworkTest, JournalMasksAdUnitIds) {
    ads.record().setJournalEnabled(true);
    ads.load(AdFormat::Interstitial, "ca-app-pub-0000/1111", {}, {});
    ads.waitIdle();
    std::ifstream in(ads.record().journalPath());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("ca-app-pub"), std::string::npos);
    EXPECT_NE(text.find("1111"), std::string::npos);
    EXPECT_NE(text.find("\"loaded\""), std::string::npos);
    EXPECT_EQ(ads.record().named("load").at(0).args["adUnitId"], "ca-app-pub-0000/1111");
}

// Restarts while a close is still 10 seconds away and another load has just been queued, with a
// callback that refers to the old run's analytics. Pending reports must not reach the new run.
TEST_F(AdNetworkTest, EndingTheRunWithReportsPendingIsSafe) {
    auto ad = loadNow(AdFormat::Rewarded);
    ads.script().format(AdFormat::Rewarded).defaultShow.closeDelay = 10;
    Analytics& analytics = Analytics::instance();
    ad->setCallbacks({[&analytics](const AdValue&) { analytics.logEvent("ad_impression"); }, {}, {}, {}});
    ad->show();
    ads.load(AdFormat::Interstitial, "late", {}, [](auto, auto) {});
    restart();
    step();
    // Fetches the instance again, because the fixture's reference was bound before the restart.
    EXPECT_TRUE(AdNetwork::instance().record().calls().empty());
}
