#pragma once
// The ad timing record carried as JSON text in the remote value "adsConfigStr".

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Velto {

struct AdsConfig {
    float timeStartToShowBanner = 0;
    float timeStartToShowMREC = 0;
    float timeStartToShowAppOpen = 0;
    float levelStartToShowBanner = 0;
    float levelStartToShowAppOpen = 0;
    bool showAppOpenFirst = false;
    float levelStartToShowInterstitial = 0;
    // Interstitial spacing in seconds, by stage.
    std::vector<float> listTimeBetweenShowInterstitial{40, 22};
    // Stage thresholds in seconds since the first launch; entry 0 is also the first interstitial delay.
    std::vector<float> listTimeStartToShowInterstitial{60, 300};
};

// Keys that are absent keep their defaults; a list given replaces the default list.
void from_json(const nlohmann::json& j, AdsConfig& config);
void to_json(nlohmann::json& j, const AdsConfig& config);

}  // namespace Velto
