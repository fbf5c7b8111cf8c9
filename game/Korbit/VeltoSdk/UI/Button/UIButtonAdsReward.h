#pragma once
// The mini-game template's rewarded-ad button; a subclass that skips the ad rewards at once.

#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"
#include "Korbit/VeltoSdk/UI/Button/AdsRewardPlacement.h"
#include "engine/core/event.h"

namespace Game {
inline namespace OnKorbit {

class UIButtonAdsReward : public Korbit::UIButtonBase {
public:
    AdsRewardPlacement _placement = AdsRewardPlacement::Unset;
    // Raised on every click, before the ad.
    engine::Event<> OnClick;
    // True when the reward was earned.
    engine::Event<bool> eventReward;

protected:
    void Button_OnClick() override;
    // True when the reward comes without an ad.
    virtual bool _isSkip() const { return false; }
    virtual void HandleRewarded(bool isRewarded);
};

}  // namespace OnKorbit
}  // namespace Game
