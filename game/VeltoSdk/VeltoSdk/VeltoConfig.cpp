/*
 * Loads the settings asset on demand and maps its JSON onto VeltoConfig. CONFIG() keeps the loaded
 * object in per-run state and shares it with its callers, so a change made through one pointer is
 * seen by the others. from_json fills the fields through two helpers that differ in how they treat
 * an explicit null.
 */
#include "VeltoSdk/VeltoSdk/VeltoConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/resources/resources.h"

namespace Velto {
namespace {

struct State {
    std::shared_ptr<VeltoConfig> s_config;
};

// A null is treated like a missing key, because converting null to a string or bool would throw. A
// value of another wrong type still throws.
template <class T>
void read(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) it->get_to(field);
}

// Keeps three cases apart: a missing key leaves the field alone, null clears it, and a string,
// even an empty one, sets it.
void readOptional(const nlohmann::json& j, const char* key, std::optional<std::string>& field) {
    auto it = j.find(key);
    if (it != j.end()) field = it->is_null() ? std::nullopt : std::optional<std::string>(it->get<std::string>());
}

}  // namespace

std::string VeltoConfig::ResourcePath() { return std::string(s_rootFolderName) + "/" + TYPE_NAME; }

std::shared_ptr<VeltoConfig> VeltoConfig::CONFIG() {
    auto& cached = engine::Engine::current().perRun<State>().s_config;
    // Only a successful load ends the retries, since a null result leaves the cache empty.
    if (!cached) cached = engine::Resources::load<VeltoConfig>(ResourcePath());
    return cached;
}

// Keys match the member names exactly. A new setting needs a line here, or its value in the asset
// is ignored.
void from_json(const nlohmann::json& j, VeltoConfig& c) {
    read(j, "appToken", c.appToken);
    read(j, "freeAds", c.freeAds);
    read(j, "admobBanner", c.admobBanner);
    read(j, "admobBannerCollapsible", c.admobBannerCollapsible);
    read(j, "admobInterstitial", c.admobInterstitial);
    read(j, "admobNative", c.admobNative);
    read(j, "admobRewarded", c.admobRewarded);
    read(j, "admobAppOpen", c.admobAppOpen);
    read(j, "admobBannerIos", c.admobBannerIos);
    read(j, "admobBannerCollapsibleIos", c.admobBannerCollapsibleIos);
    read(j, "admobInterstitialIos", c.admobInterstitialIos);
    read(j, "admobNativeIos", c.admobNativeIos);
    read(j, "admobRewardedIos", c.admobRewardedIos);
    read(j, "admobAppOpenIos", c.admobAppOpenIos);
    read(j, "admobTestAdsOnDevelopmentBuild", c.admobTestAdsOnDevelopmentBuild);
    read(j, "maxSdkKey", c.maxSdkKey);
    read(j, "maxBanner", c.maxBanner);
    read(j, "maxInterstitial", c.maxInterstitial);
    read(j, "maxRewarded", c.maxRewarded);
    read(j, "maxMREC", c.maxMREC);
    read(j, "maxAppOpen", c.maxAppOpen);
    read(j, "maxBannerIos", c.maxBannerIos);
    read(j, "maxInterstitialIos", c.maxInterstitialIos);
    read(j, "maxRewardedIos", c.maxRewardedIos);
    read(j, "maxMRECIos", c.maxMRECIos);
    read(j, "maxAppOpenIos", c.maxAppOpenIos);
    // These two are optional, so an unset id stays distinct from an empty one.
    readOptional(j, "maxBannerBottom", c.maxBannerBottom);
    readOptional(j, "maxBannerBottomIos", c.maxBannerBottomIos);
    read(j, "ironKey", c.ironKey);
    read(j, "ironRewarded", c.ironRewarded);
    read(j, "adjustAppToken", c.adjustAppToken);
}

}  // namespace Velto
