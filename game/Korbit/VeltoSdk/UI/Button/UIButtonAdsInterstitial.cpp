/*
 * Runs the base button's click handling first, then requests an interstitial under the placement's
 * text.
 */
#include "Korbit/VeltoSdk/UI/Button/UIButtonAdsInterstitial.h"

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"

namespace Game {
inline namespace OnKorbit {

void UIButtonAdsInterstitial::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    AdsHelper::ShowInterstitial(ToString(_placement));
}

}  // namespace OnKorbit
}  // namespace Game
