#pragma once
// The ad adapter behind the SDK's ads facade; every callback comes on the main thread.

#include <functional>
#include <memory>

#include "engine/services/ad_network.h"

namespace Velto {

class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    // onClosed(true) once the interstitial has closed, onClosed(false) when it could not show.
    virtual void ShowInterstitial(std::function<void(bool shown)> onClosed) = 0;
    virtual bool IsInterstitialReady() = 0;
    // onRewarded(true) when the reward is earned, false when it fails to show or closes without reward.
    virtual void ShowRewarded(std::function<void(bool)> onRewarded) = 0;
    virtual bool IsRewardedReady() = 0;
    // onClosed after the app-open ad closed or failed, or at once when none is loaded.
    virtual void ShowAppOpen(std::function<void()> onClosed) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ReloadBanner() = 0;
    virtual void ShowBannerCollapsible() = 0;
    virtual void HideBannerCollapsible() = 0;
    virtual void ReloadBannerCollapsible() = 0;
    // The loaded native ad, or null.
    virtual std::shared_ptr<engine::services::LoadedAd> GetNativeAd() = 0;
};

}  // namespace Velto
