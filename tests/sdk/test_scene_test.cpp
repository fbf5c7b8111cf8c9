/*
 * Presses the debug scene's buttons and compares the ad calls that result with an expected list.
 * Booting the engine builds the scene and starts the SDK, whose factory creates a recording
 * adapter. The adapter appends to a list held by the fixture, so a test can read the calls in
 * order after raising a button's click event.
 */
#include <string>
#include <vector>

#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "VeltoSdk/VeltoSdk/TestScene.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "engine/store/prefs.h"
#include "sdk_fixture.h"

using namespace Velto;

namespace {

// Records what the debug scene asks of the ad adapter; rewarded ads always pay.
class RecordingAds : public IAdsManager {
public:
    // Holds a reference to the caller's list and not a copy, so the test still sees the calls once
    // the adapter has been handed to the SDK.
    explicit RecordingAds(std::vector<std::string>& calls) : calls_(calls) {}
    void ShowInterstitial(std::function<void(bool)> onClosed) override {
        calls_.push_back("interstitial");
        if (onClosed) onClosed(true);
    }
    bool IsInterstitialReady() override { return true; }
    void ShowRewarded(std::function<void(bool)> onRewarded) override {
        calls_.push_back("rewarded");
        if (onRewarded) onRewarded(true);
    }
    bool IsRewardedReady() override { return true; }
    void ShowAppOpen(std::function<void()> onClosed) override { if (onClosed) onClosed(); }
    void ShowBanner() override { calls_.push_back("show banner"); }
    void HideBanner() override { calls_.push_back("hide banner"); }
    void ReloadBanner() override {}
    void ShowBannerCollapsible() override { calls_.push_back("show collapsible"); }
    void HideBannerCollapsible() override { calls_.push_back("hide collapsible"); }
    void ReloadBannerCollapsible() override {}
    std::shared_ptr<engine::services::LoadedAd> GetNativeAd() override { return nullptr; }

private:
    std::vector<std::string>& calls_;
};

class TestSceneTest : public sdk_test::SdkTest {
protected:
    TestSceneTest() {
        VeltoAdsSdk::SetAdsManagerFactory([this] { return std::make_unique<RecordingAds>(calls_); });
        // The builder does not run here but when the scene loads, so the button pointers stay null
        // until the test boots the engine.
        engine().scenes().add("Test", [this] {
            auto button = [](const char* name) { return engine::GameObject::create(name)->addComponent<engine::Button>(); };
            auto* scene = engine::GameObject::create("TestScene")->addComponent<TestScene>();
            // The chained assignment gives the button to the scene and keeps a pointer for the
            // test to press it.
            scene->btnShowInterstitial = interstitial_ = button("inter");
            scene->btnShowBanner = banner_ = button("banner");
            scene->btnShowBannerCollap = collapsible_ = button("collap");
            scene->btnShowRewarded = rewarded_ = button("rewarded");
        });
    }
    std::vector<std::string> calls_;
    engine::Button *interstitial_ = nullptr, *banner_ = nullptr, *collapsible_ = nullptr, *rewarded_ = nullptr;
};

TEST_F(TestSceneTest, StartsTheSdkAndWiresTheButtonsToTheAdFormats) {
    engine().boot();
    EXPECT_TRUE(VeltoSdk::isInitialized());
    engine::Log::Capture log;
    banner_->onClick.raise();
    // The same button toggles: the first press shows the banner and the second hides it. The
    // collapsible banner works the same way.
    banner_->onClick.raise();
    collapsible_->onClick.raise();
    collapsible_->onClick.raise();
    rewarded_->onClick.raise();
    EXPECT_EQ(calls_, (std::vector<std::string>{"show banner", "hide banner", "show collapsible", "hide collapsible",
                                                "rewarded"}));
    EXPECT_TRUE(log.contains("Show Rewarded Complete: res=True"));
}

TEST_F(TestSceneTest, InterstitialButtonAsksForTheTestPlacement) {
    // Long past the first launch and past the spacing, so the show rules let it through.
    engine::Prefs::setString("pref_time_first_open", "1000");
    // The old first-open time must be stored before booting, because the start-up would otherwise
    // seed it with the current time.
    engine().boot();
    // Half-second steps cover this in about 46 frames, where the default step would need about
    // 1,380.
    seconds(23.0f, 0.5f);
    interstitial_->onClick.raise();
    EXPECT_EQ(calls_, std::vector<std::string>{"interstitial"});
}

}  // namespace
