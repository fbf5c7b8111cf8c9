/*
 * On a click, runs the base button's handling first, then asks for an interstitial under the
 * placement's name.
 */
#include "_GAME/Scripts/Logic/Ads/UIButtonAdsInterstitial.h"

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"

namespace Game {
inline namespace OnVantel {

void UIButtonAdsInterstitial::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    AdsHelper::ShowInterstitial(ToString(_placement));
}

}  // namespace OnVantel
}  // namespace Game
