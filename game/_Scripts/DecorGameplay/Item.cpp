/*
 * Runs one shop item from click to purchase and hand-over to the decoration controller. A click is
 * routed by state: an owned item goes straight to InstantiateProp, a gem item pays first, and an
 * ad item waits for the reward callback. Both ways of buying pass through ChangeState, which
 * records ownership, before they reach InstantiateProp. The data store's reward list decides
 * whether the new-item dot is shown.
 */
#include "_Scripts/DecorGameplay/Item.h"

#include <algorithm>

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

void Item::start() {
    data = DataManager::instance();
    if (transform()->childCount() > 0) preview = transform()->getChild(0)->gameObject()->getComponent<engine::Image>();
    if (auto* button = gameObject()->getComponent<engine::Button>()) button->onClick.add(this, &Item::Click);
}

// Leaves the item at zero scale, so after being enabled again it stays invisible until ShowItem
// plays.
void Item::onDisable() { transform()->setLocalScale({0, 0, 0}); }

void Item::Click() {
    switch (state) {
        case Zet::ItemState::Purchased: InstantiateProp(); break;
        case Zet::ItemState::Gem: UseGem(); break;
        case Zet::ItemState::Reward: RewardBuy(); break;
    }
}

// The delay staggers a row of items: item 8 starts after 0.1 s. The dot is hidden first and comes
// back only through Notice, once the item has its full size.
void Item::ShowItem(int i) {
    if (dot) dot->setActive(false);
    engine::Transform* t = transform();
    t->setLocalScale({0, 0, 0});
    // The tween may finish after the item is gone, so the callback holds a handle and checks it.
    engine::Handle<Item> self(this);
    engine::tweens::scale(t, engine::Vec3{1, 1, 1}, 0.5f)
        .setEase(engine::Ease::OutQuint)
        .setDelay(static_cast<float>(i) * 0.0125f)
        .onComplete([self] {
            if (self) self->Notice();
        });
}

void Item::Notice() {
    DataManager* store = DataManager::instance();
    if (!store) return;
    for (std::size_t i = 0; i < store->reward.size(); ++i)
        if (store->reward[i].pClass == group && store->reward[i].id == id) {
            if (dot) dot->setActive(true);
            index = static_cast<int>(i);
        }
}

void Item::InstantiateProp() {
    if (dot && dot->activeSelf()) {
        dot->setActive(false);
        // Matched by class and id: the list may have changed since the dot was shown.
        if (DataManager* store = DataManager::instance()) {
            auto& list = store->reward;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [this](const DataManager::ItemData& r) { return r.pClass == group && r.id == id; }),
                       list.end());
            store->SaveRewardItem();
        }
    }
    if (EventManager* hub = EventManager::instance()) hub->ItemButtonClick(group, id);
}

// Having exactly the price is enough: 30 gems buy an item priced 30, while 29 raise the
// not-enough-money event and leave the state unchanged.
void Item::UseGem() {
    if (engine::Prefs::getInt("Gem") < price) {
        if (EventManager* hub = EventManager::instance()) hub->NotEnoughMoney(gameObject());
        return;
    }
    if (DataManager* store = DataManager::instance()) store->BuyProp(price);
    ChangeState(Zet::ItemState::Purchased);
    InstantiateProp();
}

void Item::RewardBuy() {
    engine::Handle<Item> self(this);
    Game::AdsHelper::ShowRewarded(
        [self](bool rewarded) {
            if (!rewarded || !self) return;
            self->ChangeState(Zet::ItemState::Purchased);
            self->InstantiateProp();
        },
        "Decor_Grid_BuyAdsItem");
}

// Ownership is stored by class and id, and saved only when the id is not yet listed, so a repeated
// call adds no duplicate.
void Item::ChangeState(Zet::ItemState s) {
    state = s;
    if (DataManager* store = DataManager::instance()) {
        auto& owned = store->purchasedProps[group];
        if (std::find(owned.begin(), owned.end(), id) == owned.end()) {
            owned.push_back(id);
            store->SavePuchasedProp(static_cast<int>(group));
        }
    }
    if (s == Zet::ItemState::Purchased) {
        if (gem) gem->gameObject()->setActive(false);
        if (adsIcon) adsIcon->gameObject()->setActive(false);
    }
}
