#pragma once
// A button that shows a rewarded ad at its placement and tells whether the reward was earned.

#include "Vantel/Runtime/Utilities/UI/UIButtonBase.h"
#include "_GAME/Scripts/Logic/Ads/AdsPlacement.h"
#include "engine/core/event.h"

namespace Game {
inline namespace OnVantel {

class UIButtonAdsReward : public Vantel::UIButtonBase {
public:
    AdsPlacement _placement = AdsPlacement::Unset;
    // True when the reward was earned.
    engine::Event<bool> eventReward;

protected:
    void Button_OnClick() override;
    virtual void HandleReward(bool reward);
};

}  // namespace OnVantel
}  // namespace Game
