/*
 * Passes the game's ad requests on to the SDK facade. Banner calls stop early when ads are free,
 * while interstitial and rewarded calls do not look at that setting. Placements are lower-cased
 * just before they reach the SDK, so callers may pass them in any case.
 */
#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"

#include "Vantel/Runtime/Async/CoroutineUtility.h"
#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "VeltoSdk/VeltoSdk/VeltoConfig.h"
#include "_GAME/Scripts/Factory/FactoryConfig.h"
#include "_GAME/Scripts/Factory/FactoryPrefab.h"
#include "_GAME/Scripts/Logic/UI/UINotificationText.h"

namespace Game {
namespace {

// A missing SDK settings asset means ads are not free.
bool freeAds() {
    auto config = Velto::VeltoConfig::CONFIG();
    return config && config->freeAds;
}

}  // namespace

std::string AdsHelper::Normalize(std::string_view placement) {
    std::string out(placement);
    // Compares plain ASCII ranges, so the result does not depend on the locale: "BackHome_Button"
    // becomes "backhome_button", and digits and underscores stay.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void AdsHelper::ShowBanner() {
    if (freeAds()) return;
    Velto::VeltoAdsSdk::HideBannerCollapsible();
    Velto::VeltoAdsSdk::ShowBanner();
}

void AdsHelper::ShowBannerCollapsible() {
    if (freeAds()) return;
    Velto::VeltoAdsSdk::HideBanner();
    Velto::VeltoAdsSdk::ReloadBannerCollapsible();
    Velto::VeltoAdsSdk::ShowBannerCollapsible();
}

void AdsHelper::HideBanner() { Velto::VeltoAdsSdk::HideBanner(); }

void AdsHelper::ShowInterstitial(std::string_view placement) {
    Velto::VeltoAdsSdk::ShowInterstitial(Normalize(placement));
}

void AdsHelper::ShowInterstitialBreak(std::string_view placement) {
    // Held by handle because the popup may be gone before the wait ends.
    engine::Handle<Vantel::Popup> popup(Vantel::PopupManager::Create(*FactoryPrefab::adsBreakPopup()));
    // The placement is copied into a string, since the caller's view may no longer be valid when
    // the callback runs.
    Vantel::CoroutineUtility::WaitForSeconds(FactoryConfig::adsBreakDuration(),
                                             [popup, placement = std::string(placement)] {
                                                 if (popup) popup->CloseForced();
                                                 ShowInterstitial(placement);
                                             });
}

void AdsHelper::ShowRewarded(std::function<void(bool)> onReward, std::string_view placement) {
    // The callback is moved away in this branch alone, so the return must stay: the code below
    // still uses onReward.
    if (Velto::VeltoAdsSdk::IsRewardedReady()) {
        Velto::VeltoAdsSdk::ShowRewarded(std::move(onReward), Normalize(placement));
        return;
    }
    UINotificationText::Push(NoAdsMessage);
    // An empty std::function throws when called, hence the check.
    if (onReward) onReward(false);
}

bool AdsHelper::IsInterstitialOKToShow() { return Velto::VeltoAdsSdk::CheckNeedShowInterstitial(); }

}  // namespace Game
