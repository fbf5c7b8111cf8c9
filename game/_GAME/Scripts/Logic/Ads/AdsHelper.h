#pragma once
// The game's one way to ask for ads: the SDK's facade with the game's own rules on top (no banners
// with free ads, lower-case placements, a toast when no rewarded ad is ready, the ad-break popup).

#include <functional>
#include <string>
#include <string_view>

namespace Game {

class AdsHelper {
public:
    // Unless ads are free: hides the collapsible banner, then shows the plain one.
    static void ShowBanner();
    // Unless ads are free: hides the plain banner, then reloads and shows the collapsible one.
    static void ShowBannerCollapsible();
    static void HideBanner();
    // Asks the SDK for an interstitial at the lower-cased placement; a refusal is silent.
    static void ShowInterstitial(std::string_view placement);
    // Opens the ad-break popup, and after FactoryConfig.adsBreakDuration seconds of game time
    // closes it (when still there) and asks for the interstitial.
    static void ShowInterstitialBreak(std::string_view placement);
    // Shows a rewarded ad when one is ready; otherwise a toast and onReward(false) at once.
    static void ShowRewarded(std::function<void(bool)> onReward, std::string_view placement);
    static bool IsInterstitialOKToShow();

    // The placement as the SDK gets it: ASCII letters lower-cased.
    static std::string Normalize(std::string_view placement);

    static constexpr const char* NoAdsMessage = "No ads available at the moment, try again later!";
};

}  // namespace Game
