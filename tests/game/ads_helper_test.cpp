/*
 * Calls the static ad helper directly and checks its three results: the callback's outcome, the
 * toast, and what reaches the ad network. Each test puts its scripts, settings or remote values in
 * place around the SDK start, makes the call, and moves simulated time on to see when the result
 * comes. Failures and blocked placements answer inside the call, while a real ad answers once it
 * closes. The last tests follow ad breaks, where a popup stays up for a configured time before the
 * interstitial is asked for.
 */
#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"

#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "ads_fixture.h"

using ads_test::AdFormat;
using Game::AdsHelper;

namespace {

class AdsHelperTest : public game_ads_test::GameAdsTest {
protected:
    // Outcomes in the order they arrive; the length also shows how often the callback ran, so a
    // double answer would fail the comparison.
    std::vector<bool> rewards_;
    // The callback keeps this fixture's pointer, so it must not run after the test has ended.
    void rewarded(const std::string& placement) {
        AdsHelper::ShowRewarded([this](bool r) { rewards_.push_back(r); }, placement);
    }
};

TEST_F(AdsHelperTest, NormalizeLowerCasesOnlyAsciiLetters) {
    EXPECT_EQ(AdsHelper::Normalize("Decor_Grid_BuyAdsItem"), "decor_grid_buyadsitem");
    // Brackets, underscores, spaces and digits pass through unchanged.
    EXPECT_EQ(AdsHelper::Normalize("<Mode>_GameView_BtnHome 2"), "<mode>_gameview_btnhome 2");
    EXPECT_EQ(AdsHelper::Normalize(""), "");
}

TEST_F(AdsHelperTest, RewardedWithoutALoadedAdToastsOnceAndFailsAtOnce) {
    script(AdFormat::Rewarded).defaultLoad.success = false;
    startWithFreeTimings();
    // Makes sure the failure below comes from the missing ad.
    ASSERT_FALSE(Velto::VeltoAdsSdk::IsRewardedReady());
    rewarded("Main_Hint");
    EXPECT_EQ(rewards_, std::vector<bool>{false});
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toastText(), "No ads available at the moment, try again later!");
    EXPECT_TRUE(toasts()[0]->gameObject()->activeInHierarchy());
    EXPECT_EQ(shows(AdFormat::Rewarded), 0);
    // A missing callback is allowed.
    AdsHelper::ShowRewarded(nullptr, "Main_Hint");
    // A second failure must not stack another toast on the first.
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(AdsHelperTest, RewardedAdReachesTheSdkWithTheLowerCasedPlacement) {
    script(AdFormat::Rewarded).shows.push_back(closesAfter(1.0f));
    startWithFreeTimings();
    ASSERT_TRUE(Velto::VeltoAdsSdk::IsRewardedReady());
    rewarded("Decor_Grid_BuyAdsItem");
    // The ad is open for one second, so nothing may be reported yet; the reward comes with the
    // close.
    EXPECT_TRUE(rewards_.empty());
    runFor(2.0f);
    EXPECT_EQ(rewards_, std::vector<bool>{true});
    EXPECT_EQ(shows(AdFormat::Rewarded), 1);
    EXPECT_EQ(adLogs(), (std::vector<std::string>{"REWARDED/SHOW/decor_grid_buyadsitem",
                                                  "REWARDED/COMPLETE/decor_grid_buyadsitem"}));
    EXPECT_TRUE(toasts().empty());
}

TEST_F(AdsHelperTest, InterstitialReachesTheSdkWithTheLowerCasedPlacement) {
    startWithFreeTimings();
    AdsHelper::ShowInterstitial("Decor_Grid_BuyAdsItem");
    runFor(1.0f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
    ASSERT_FALSE(adLogs().empty());
    EXPECT_EQ(adLogs()[0], "INTERSTITIAL/SHOW/decor_grid_buyadsitem");
}

TEST_F(AdsHelperTest, LowerCaseBlockListMatchesMixedCasePlacements) {
    // Starts the SDK directly because the block list has to go in with the same remote values that
    // free the timings. The list is in lower case, so the mixed-case placement matches only once
    // it has been normalized.
    startSdk(1000);
    setRemote(R"({"listTimeStartToShowInterstitial":[0],"listTimeBetweenShowInterstitial":[0]})",
              "decor_grid_buyadsitem");
    runFor(0.5f);
    rewarded("Decor_Grid_BuyAdsItem");
    // A blocked rewarded placement grants its reward at once without an ad, whereas a blocked
    // interstitial just shows nothing.
    EXPECT_EQ(rewards_, std::vector<bool>{true});
    AdsHelper::ShowInterstitial("Decor_Grid_BuyAdsItem");
    runFor(1.0f);
    EXPECT_EQ(shows(AdFormat::Rewarded), 0);
    EXPECT_EQ(shows(AdFormat::Interstitial), 0);
}

TEST_F(AdsHelperTest, FreeAdsKeepBannersOffAndCompleteInterstitialsWithoutAnAd) {
    // The settings are written before the SDK starts, so it starts with free ads on.
    useFreeAds();
    startWithFreeTimings();
    // Views may already exist after the start. The calls must neither add to them nor make one
    // visible.
    const auto viewsBefore = ads().bannerViews().size();
    AdsHelper::ShowBannerCollapsible();
    AdsHelper::ShowBanner();
    EXPECT_EQ(ads().bannerViews().size(), viewsBefore);
    for (const auto& view : ads().bannerViews()) EXPECT_FALSE(view->visible());
    AdsHelper::ShowInterstitial("Cleaner_Btn_Done");
    runFor(1.0f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 0);
    EXPECT_FALSE(AdsHelper::IsInterstitialOKToShow());
}

TEST_F(AdsHelperTest, FreeAdsWithoutALoadedRewardedAdStillToastsAndFails) {
    useFreeAds();
    // Free ads do not lift the need for a loaded rewarded ad: the player still gets the toast and
    // false.
    script(AdFormat::Rewarded).defaultLoad.success = false;
    startWithFreeTimings();
    rewarded("Hint_Reward");
    EXPECT_EQ(rewards_, std::vector<bool>{false});
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(AdsHelperTest, CollapsibleBannerReplacesTheNormalOne) {
    startWithFreeTimings();
    ASSERT_FALSE(ads().bannerViews().empty());
    // The view made at the start is the normal banner. The collapsible one is found at the back
    // after it is asked for, and the later ShowBanner() must bring this same view back.
    auto normal = ads().bannerViews().front();
    AdsHelper::ShowBanner();
    EXPECT_TRUE(normal->visible());
    AdsHelper::ShowBannerCollapsible();
    runFor(1.0f);
    EXPECT_FALSE(normal->visible());
    auto last = ads().bannerViews().back();
    EXPECT_EQ(last->adUnitId(), "unit-collapsible");
    EXPECT_TRUE(last->visible());
    AdsHelper::ShowBanner();
    EXPECT_FALSE(last->visible());
    EXPECT_TRUE(normal->visible());
    AdsHelper::HideBanner();
    EXPECT_FALSE(normal->visible());
}

// A break lasts 1.5 seconds. The first starts at 0 and the second at 0.5, so they end near 1.5 and
// 2.0. The checks fall at about 1.45 (both open), 1.85 (only the second open, one interstitial)
// and 2.35 (none open, two interstitials), each plus one tick.
TEST_F(AdsHelperTest, TwoAdBreaksOpenTwoPopupsEachClosedAfterItsOwnDuration) {
    startWithFreeTimings();
    AdsHelper::ShowInterstitialBreak("Decor_Done_Button");
    runFor(0.5f);
    AdsHelper::ShowInterstitialBreak("Decor_Done_Button");
    tick();
    ASSERT_EQ(popups().size(), 2u);
    runFor(0.95f);
    EXPECT_EQ(popups().size(), 2u);
    EXPECT_EQ(shows(AdFormat::Interstitial), 0);
    runFor(0.4f);
    // The first break is over: its popup closes and the interstitial is asked for.
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
    EXPECT_EQ(popups().size(), 1u);
    runFor(0.5f);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(shows(AdFormat::Interstitial), 2);
}

TEST_F(AdsHelperTest, AdBreakPopupClosedEarlyStillLeadsToTheInterstitial) {
    startWithFreeTimings();
    AdsHelper::ShowInterstitialBreak("Level_Popup");
    runFor(0.5f);
    ASSERT_EQ(popups().size(), 1u);
    // Closing the popup does not cancel the break. The interstitial is checked at 1.6 seconds in
    // all, just past the full 1.5.
    popups()[0]->Close();
    runFor(0.5f);
    EXPECT_TRUE(popups().empty());
    runFor(0.6f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
}

TEST_F(AdsHelperTest, AdBreakFollowsTheConfiguredDuration) {
    // Replaces the fixture's 1.5 before the SDK starts. At 2.8 seconds the old duration would
    // already have shown the ad; with 3.0 it must appear by 3.2.
    writeAsset("ScriptableObjectSingletons/Game.FactoryConfig", {{"_adsBreakDuration", 3.0}});
    startWithFreeTimings();
    AdsHelper::ShowInterstitialBreak("Level_Popup");
    runFor(2.8f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 0);
    EXPECT_EQ(popups().size(), 1u);
    runFor(0.4f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
}

}  // namespace
