#pragma once
// The ad adapter over the ad network: consent, start-up, one loaded ad per format with reload
// back-off, banners, revenue reporting, and results handed to the facade on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "VeltoSdk/VeltoSdk/Ads/IAdsManager.h"
#include "engine/core/main_thread_queue.h"
#include "engine/services/ad_network.h"
#include "engine/tween/tween.h"

namespace Velto {

class VeltoConfig;

enum class AdsViewPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

class AdsAdmob : public IAdsManager {
public:
    // Delay between an ad's close and the caller's callback.
    static constexpr float s_adsCloseCallbackDelay = 0.2f;
    // Back-off unit after a load failure, times the failure count.
    static constexpr float s_reloadInterval = 5.0f;
    // Failures in a row at which reloading stops.
    static constexpr int s_reloadMaxAttemp = 5;
    static constexpr engine::services::AdPosition s_bannerPosition = engine::services::AdPosition::Bottom;
    // Reports from the network wait this long before a reload is scheduled or the SDK starts.
    static constexpr float MAIN_THREAD_HOP_DELAY = 0.1f;
    static constexpr const char* CONSENT_MESSAGE_VERSION = "v1.0.0";
    static constexpr const char* REVENUE_SOURCE = "admob_sdk";
    static constexpr const char* AD_PLATFORM = "Admob";

    // Main thread. Starts the consent step; ads load once it has an answer.
    AdsAdmob();
    ~AdsAdmob() override;
    AdsAdmob(const AdsAdmob&) = delete;
    AdsAdmob& operator=(const AdsAdmob&) = delete;

    void ShowInterstitial(std::function<void(bool shown)> onClosed) override;
    bool IsInterstitialReady() override;
    void ShowRewarded(std::function<void(bool)> onRewarded) override;
    bool IsRewardedReady() override;
    void ShowAppOpen(std::function<void()> onClosed) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ReloadBanner() override;
    // Shows the normal banner while a fresh collapsible banner loads, then the collapsible one.
    void ShowBannerCollapsible() override;
    void HideBannerCollapsible() override;
    void ReloadBannerCollapsible() override;
    std::shared_ptr<engine::services::LoadedAd> GetNativeAd() override;

    // Each load replaces that format's ad or view; an empty ad unit id skips the format.
    void LoadBanner();
    void LoadBannerCollapsible();
    void LoadInterstitial();
    void LoadRewarded();
    void LoadAppOpen();
    void LoadNative();
    // Queues the first loads on the network's main-thread executor.
    void InitMobileAds();
    // Sends a paid event's revenue to attribution and analytics.
    static void LogRevenue(const engine::services::AdValue& adValue);

    static engine::services::AdPosition ConvertBannerPosition(AdsViewPosition position);
    // "AdsAdmob: <message>" in the engine's log.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

private:
    using LoadedAdPtr = std::shared_ptr<engine::services::LoadedAd>;
    using BannerPtr = std::shared_ptr<engine::services::BannerView>;
    using Reload = void (AdsAdmob::*)();

    void OnConsentInfoUpdated(const std::optional<engine::services::AdError>& error);
    void OnConsentFormDone(const std::optional<engine::services::AdError>& error);
    void SetMediationConsent(bool consentGiven);
    void StartMobileAds();

    void LoadAd(engine::services::AdFormat format, const std::string& adUnitId, LoadedAdPtr& slot,
                engine::Tween& reloadTween, int& attempts, Reload reload);
    void OnAdLoaded(engine::services::AdFormat format, const LoadedAdPtr& ad, LoadedAdPtr& slot,
                    engine::Tween& reloadTween, int& attempts);
    void LoadBannerView(const std::string& adUnitId, bool collapsible, BannerPtr& view, engine::Tween& reloadTween,
                        int& attempts, Reload reload);
    // Counts a failure; after the hop delay schedules the reload unless the count reached the limit.
    void ScheduleReload(engine::Tween& reloadTween, int& attempts, Reload reload);
    void OnAdClosed(engine::services::AdFormat format);
    void OnAdFailedToShow(engine::services::AdFormat format, const engine::services::AdError& error);

    // Wraps a network handler so that it runs on the main thread, and only while this adapter lives.
    template <class F>
    auto OnMain(F handler) {
        return [queue = mainThread_, alive = std::weak_ptr<int>(alive_), handler = std::move(handler)](auto... args) {
            queue->post([alive, handler, args...] {
                if (!alive.expired()) handler(args...);
            });
        };
    }
    // A delayed call on unscaled time, dropped once this adapter is gone.
    engine::Tween Later(float seconds, std::function<void()> call);
    static std::shared_ptr<VeltoConfig> Config();

    engine::services::AdNetwork& network_;
    engine::MainThreadQueue* mainThread_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    BannerPtr _banner, _bannerCollapsible;
    LoadedAdPtr _interstitialAd, _rewardedAd, _appOpenAd, _nativeAd;
    engine::Tween _bannerTween, _bannerCollapsibleTween, _interstitalTween, _rewardedTween, _appOpenTween, _nativeTween;
    int _bannerLoadAttemp = 0, _bannerCollapsibleLoadAttemp = 0, _interstitalLoadAttemp = 0, _rewardedLoadAttemp = 0,
        _appOpenLoadAttemp = 0, _nativeLoadAttemp = 0;
    engine::Tween _interstitialCloseTween, _rewardedCloseTween, _appOpenCloseTween;
    // The shown rewarded ad has earned its reward.
    bool _rewarded = false;
    std::function<void(bool)> _onInterstitialClosed;
    std::function<void(bool)> _onRewardedClosed;
    std::function<void()> _onAppOpenClosed;
};

}  // namespace Velto
