#pragma once
// The rewarded-ad offers of the decor shop's popup: gems, or the item that lacked gems.

#include "engine/core/handle.h"
#include "engine/core/object.h"

class EventManager;

class _AdsManager : public engine::Component {
public:
    // The last one created; null when it is gone.
    static _AdsManager* instance();

    bool isAdsActive = true;
    // The item button that lacked gems.
    engine::Handle<engine::GameObject> currentAdsButton;

    // Hub "addGem": a rewarded ad for gems.
    void RewardAdsGem(int gems);
    // Hub "notEnoughMoney".
    void DetectPropButton(engine::GameObject* button);
    // Hub "rewardProp": the item's own rewarded ad; the popup closes without waiting for it.
    void RewardAdsProp();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Handle<EventManager> hub_;
};
