#include "_GAME/Scripts/Logic/Ads/UIButtonAdsReward.h"

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"

namespace Game {
inline namespace OnVantel {

void UIButtonAdsReward::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    engine::Handle<UIButtonAdsReward> self(this);
    // The ad may end after the button's scene is gone.
    AdsHelper::ShowRewarded(
        [self](bool reward) {
            if (self) self->HandleReward(reward);
        },
        ToString(_placement));
}

void UIButtonAdsReward::HandleReward(bool reward) { eventReward.raise(reward); }

}  // namespace OnVantel
}  // namespace Game
