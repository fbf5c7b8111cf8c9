#pragma once
// Shows an interstitial when its popup opens and another when it starts closing.

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "_GAME/Scripts/Logic/Ads/AdsPlacement.h"

namespace Game {

class UIPopupAds : public Vantel::MonoCached {
public:
    bool _dontShowOnOpen = false;
    bool _dontShowOnClose = false;
    AdsPlacement _placementOpen = AdsPlacement::Unset;
    AdsPlacement _placementClose = AdsPlacement::Unset;

protected:
    // Needs a Vantel popup on the same object (engine::NullReferenceError otherwise).
    void start() override;
};

}  // namespace Game
