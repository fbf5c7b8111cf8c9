#pragma once
// The SDK's ads facade: decides whether each ad may show now, logs shows and outcomes, and hands
// the work to the ad adapter.

#include <functional>
#include <memory>
#include <string>

#include "VeltoSdk/VeltoSdk/Ads/IAdsManager.h"
#include "VeltoSdk/VeltoSdk/LogValue.h"

namespace Velto {

class VeltoAdsSdk {
public:
    using AdsManagerFactory = std::function<std::unique_ptr<IAdsManager>()>;

    // Resets the full-screen time stamp, creates the ad adapter (AdsAdmob unless a factory is set)
    // and the persistent object "VeltoAppOpen".
    static void InitAds();
    // What InitAds creates the adapter with, for this run.
    static void SetAdsManagerFactory(AdsManagerFactory factory);

    // True when an interstitial was started or ads are free; onClosed runs in every case.
    static bool ShowInterstitial(const std::string& placement, const KeyValues& parameters = {});
    static bool ShowInterstitial(std::function<void()> onClosed, const std::string& placement,
                                 const KeyValues& parameters = {});
    // onReward(true) when the reward is earned (at once for free ads and blocked placements).
    static void ShowRewarded(std::function<void(bool)> onReward, const std::string& placement,
                             const KeyValues& parameters = {});
    static void ShowAppOpen(std::function<void()> actionComplete = {});

    static void ShowBanner();
    static void HideBanner();
    static void ReloadBanner();
    static void ShowBannerCollapsible();
    static void HideBannerCollapsible();
    static void ReloadBannerCollapsible();

    static bool IsRewardedReady();
    static bool IsInterstitialReady();
    static bool CheckNeedShowInterstitial();
    static bool IsInterstitialOKToShow();
    static bool IsBannerOKToShow();
    static bool IsBlockAds(const std::string& placement);
    static void SetRemoveAds(bool removeAds);
    static std::shared_ptr<engine::services::LoadedAd> GetNativeAd();
    // An interstitial, rewarded or app-open ad started here has not reported its end yet.
    static bool IsShowingFullScreenAd();

    // Per-run state.
    static IAdsManager* s_adsManager();
    // Real time since start-up of the last full-screen ad event.
    static float& s_lastTimeShowInter();
    static bool& s_isRemoveAds();
};

}  // namespace Velto
