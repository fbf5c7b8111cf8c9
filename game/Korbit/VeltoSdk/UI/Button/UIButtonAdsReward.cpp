#include "Korbit/VeltoSdk/UI/Button/UIButtonAdsReward.h"

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"

namespace Game {
inline namespace OnKorbit {

void UIButtonAdsReward::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    OnClick.raise();
    if (_isSkip()) {
        HandleRewarded(true);
        return;
    }
    engine::Handle<UIButtonAdsReward> self(this);
    // The ad may end after the button's scene is gone.
    AdsHelper::ShowRewarded(
        [self](bool isRewarded) {
            if (self) self->HandleRewarded(isRewarded);
        },
        ToString(_placement));
}

void UIButtonAdsReward::HandleRewarded(bool isRewarded) { eventReward.raise(isRewarded); }

}  // namespace OnKorbit
}  // namespace Game
