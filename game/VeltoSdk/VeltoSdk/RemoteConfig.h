#pragma once
// The game's remote values with their built-in defaults, replaced whole after each completed fetch.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "VeltoSdk/VeltoSdk/AdsConfig.h"

namespace Velto {

class RemoteConfig {
public:
    // Remote keys (the field names).
    int upAppVersion = -1;
    std::optional<std::string> adsConfigStr;
    std::optional<std::string> blockAdsStr = "test1,test2";
    std::optional<std::string> levelSorter;
    int internetCheckMinPlayCount = 1;
    bool dressUpTabPopup = true;
    bool dressUpShowInterInGame = true;
    int costumePriceConfigVersion = 0;
    std::optional<std::string> costumePriceConfigURL;

    // Decoded from the texts above by DecodeData.
    std::shared_ptr<AdsConfig> adsConfig = std::make_shared<AdsConfig>();
    std::set<std::string> setBlockAds;

    // The current record; never null. Made with the defaults on first use in a run.
    static const std::shared_ptr<RemoteConfig>& CONFIG();
    static void SetConfig(std::shared_ptr<RemoteConfig> config);

    static void Init() {}
    void DecodeData();

    // A fresh record with the defaults where a key is missing; a value that does not convert
    // keeps that field's default and is reported.
    static RemoteConfig FromValues(const std::map<std::string, std::string>& values);
    // The remote keys as compact JSON.
    std::string ToJson() const;

    static bool IsUpAppVersion();
    static bool IsBlockAds(std::string_view placement);
    static float GetTimeStartToShowBanner();
    static float GetTimeStartToShowAppOpen();
    static float GetTimeStartToShowMREC();
    static bool IsShowAppOpenFirst();
    static float GetTimeStartToShowInterstitial();
    static float GetTimeBetweenShowInterstitial();
};

}  // namespace Velto
