/*
 * Initialises the SDK on awake, then routes each button press to a VeltoAdsSdk call; the banner
 * handlers keep their own on/off flags between presses.
 */
#include "VeltoSdk/VeltoSdk/TestScene.h"

#include <string>

#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "engine/core/log.h"

namespace Velto {

void TestScene::awake() {
    VeltoSdk::RuntimeInit();
    bind(btnShowInterstitial, &TestScene::ShowInterstitial);
    bind(btnShowBanner, &TestScene::ToggleBanner);
    bind(btnShowBannerCollap, &TestScene::ToggleBannerCollap);
    bind(btnShowRewarded, &TestScene::ShowRewarded);
}

void TestScene::bind(const engine::Handle<engine::Button>& button, void (TestScene::*onClick)()) {
    // An unassigned button is skipped, so a scene may carry only some of the four. The listener
    // captures this and is registered with this as its owner.
    if (engine::Button* b = button.get()) b->onClick.add(this, [this, onClick] { (this->*onClick)(); });
}

void TestScene::ShowInterstitial() { VeltoAdsSdk::ShowInterstitial(PLACEMENT); }

void TestScene::ToggleBanner() {
    // The flag records what was last requested, not whether a banner actually appeared.
    isShowBanner = !isShowBanner;
    if (isShowBanner) VeltoAdsSdk::ShowBanner();
    else VeltoAdsSdk::HideBanner();
}

void TestScene::ToggleBannerCollap() {
    isShowBannerCollap = !isShowBannerCollap;
    if (isShowBannerCollap) VeltoAdsSdk::ShowBannerCollapsible();
    else VeltoAdsSdk::HideBannerCollapsible();
}

void TestScene::ShowRewarded() {
    VeltoAdsSdk::ShowRewarded(
        [](bool res) { engine::Log::info(std::string("Show Rewarded Complete: res=") + (res ? "True" : "False")); },
        PLACEMENT);
}

}  // namespace Velto
