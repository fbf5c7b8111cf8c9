#pragma once
// A button that asks for an interstitial at its placement.

#include "Vantel/Runtime/Utilities/UI/UIButtonBase.h"
#include "_GAME/Scripts/Logic/Ads/AdsPlacement.h"

namespace Game {
inline namespace OnVantel {

class UIButtonAdsInterstitial : public Vantel::UIButtonBase {
public:
    AdsPlacement _placement = AdsPlacement::Unset;

protected:
    void Button_OnClick() override;
};

}  // namespace OnVantel
}  // namespace Game
