/*
 * Connects the decor shop's hub events to rewards. A lack of gems first records the item's button
 * through notEnoughMoney; rewardProp later asks that same item to run its own purchase, so the
 * order of the two events matters. Gem offers skip that step and pay out from the ad's callback.
 */
#include "_Scripts/System/_AdsManager.h"

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_Scripts/DecorGameplay/DecorCanvas.h"
#include "_Scripts/DecorGameplay/Item.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/engine.h"

namespace {

struct Statics {
    engine::Handle<_AdsManager> instance;
};
Statics& statics() { return engine::Engine::current().perRun<Statics>(); }

}  // namespace

_AdsManager* _AdsManager::instance() { return statics().instance.get(); }

void _AdsManager::awake() { statics().instance = this; }

void _AdsManager::start() {
    hub_ = EventManager::instance();
    if (!hub_) return;
    hub_->addGem.add(this, &_AdsManager::RewardAdsGem);
    hub_->notEnoughMoney.add(this, &_AdsManager::DetectPropButton);
    hub_->rewardProp.add(this, &_AdsManager::RewardAdsProp);
}

// Takes off the same three listeners that start added, so the hub does not call a destroyed
// manager. The handle is empty if no hub was found or it went first.
void _AdsManager::onDestroy() {
    if (!hub_) return;
    hub_->addGem.remove(this, &_AdsManager::RewardAdsGem);
    hub_->notEnoughMoney.remove(this, &_AdsManager::DetectPropButton);
    hub_->rewardProp.remove(this, &_AdsManager::RewardAdsProp);
}

void _AdsManager::RewardAdsGem(int gems) {
    // The amount is captured by value because the result may arrive after this call has returned.
    // The data and canvas are looked up at that point, and an ad without a reward leaves the popup
    // open.
    Game::AdsHelper::ShowRewarded(
        [gems](bool rewarded) {
            if (!rewarded) return;
            if (DataManager* data = DataManager::instance()) data->AdsGem(gems);
            if (DecorCanvas* canvas = DecorCanvas::instance()) canvas->ClosePopupAds();
        },
        "Decor_Grid_BtnBuyGem");
}

void _AdsManager::DetectPropButton(engine::GameObject* button) { currentAdsButton = button; }

void _AdsManager::RewardAdsProp() {
    if (currentAdsButton)
        if (auto* item = currentAdsButton->getComponent<Item>()) item->RewardBuy();
    if (DecorCanvas* canvas = DecorCanvas::instance()) canvas->ClosePopupAds();
}
