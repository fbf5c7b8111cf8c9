#pragma once
// The SDK's ads facade: owns the ad adapter that the start-up creates.

#include <functional>
#include <memory>

#include "VeltoSdk/VeltoSdk/Ads/IAdsManager.h"

namespace Velto {

class VeltoAdsSdk {
public:
    using AdsManagerFactory = std::function<std::unique_ptr<IAdsManager>()>;

    // Resets the full-screen time stamp and creates the ad adapter.
    static void InitAds();
    // What InitAds creates the adapter with, for this run.
    static void SetAdsManagerFactory(AdsManagerFactory factory);

    // Per-run state.
    static IAdsManager* s_adsManager();
    static float& s_lastTimeShowInter();
};

}  // namespace Velto
