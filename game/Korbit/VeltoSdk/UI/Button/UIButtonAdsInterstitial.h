#pragma once
// The mini-game template's button that asks for an interstitial at its placement.

#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"
#include "Korbit/VeltoSdk/UI/Button/AdsInterPlacement.h"

namespace Game {
inline namespace OnKorbit {

class UIButtonAdsInterstitial : public Korbit::UIButtonBase {
public:
    AdsInterPlacement _placement = AdsInterPlacement::Unset;

protected:
    void Button_OnClick() override;
};

}  // namespace OnKorbit
}  // namespace Game
