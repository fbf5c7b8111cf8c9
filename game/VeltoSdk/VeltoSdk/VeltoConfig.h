#pragma once
// The SDK's settings asset: ad unit ids, tokens and the free-ads switch, loaded from the resource
// folder "VeltoSdk".

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Velto {

class VeltoConfig {
public:
    // The asset, or null while it is missing (the next call tries again).
    static std::shared_ptr<VeltoConfig> CONFIG();
    static constexpr const char* s_rootFolderName = "VeltoSdk";
    static constexpr const char* TYPE_NAME = "Velto.VeltoConfig";
    // "VeltoSdk/Velto.VeltoConfig"
    static std::string ResourcePath();

    void Init() {}

    // Tokens and keys have no value in code: the asset carries them.
    std::string appToken;
    bool freeAds = false;

    std::string admobBanner, admobBannerCollapsible, admobInterstitial, admobNative, admobRewarded, admobAppOpen;
    std::string admobBannerIos, admobBannerCollapsibleIos, admobInterstitialIos, admobNativeIos, admobRewardedIos,
        admobAppOpenIos;
    bool admobTestAdsOnDevelopmentBuild = false;

    std::string maxSdkKey;
    std::string maxBanner, maxInterstitial, maxRewarded, maxMREC, maxAppOpen;
    std::string maxBannerIos, maxInterstitialIos, maxRewardedIos, maxMRECIos, maxAppOpenIos;
    std::optional<std::string> maxBannerBottom, maxBannerBottomIos;

    std::string ironKey, ironRewarded;
    std::string adjustAppToken;
};

// Fields missing from the asset keep their defaults.
void from_json(const nlohmann::json& j, VeltoConfig& config);

}  // namespace Velto
