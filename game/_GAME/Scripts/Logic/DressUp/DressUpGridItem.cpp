/*
 * Presents one costume in a recycled grid cell and turns clicks into buying, wearing or taking
 * off. Construct binds the cell to a costume and may be called again with another one, so it sets
 * every badge afresh. A click on a locked costume pays with gems or a rewarded ad, then unlocks,
 * saves and equips. A click on an unlocked one toggles wearing. Outfit changes go to the skin
 * published by DressUpCharacter, and EventDressUpGridItem then makes the subscribed cells refresh.
 */
#include "_GAME/Scripts/Logic/DressUp/DressUpGridItem.h"

#include <string>
#include <vector>

#include "Vantel/Runtime/Patterns/EventBus/StaticBus.h"
#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "_GAME/Scripts/Data/DataCostume.h"
#include "_GAME/Scripts/Event/EventDressUpGridItem.h"
#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_GAME/Scripts/Logic/Costume/CostumePrefabManager.h"
#include "_GAME/Scripts/Logic/Currency/CurrencyHelper.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpCharacter.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpCostumeUnlock.h"
#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace Game {
namespace {

// For actions that cannot go on without a character. Refresh asks DressUpCharacter::skin() itself
// because it can accept null.
CharacterSkin& wornSkin() {
    CharacterSkin* skin = DressUpCharacter::skin();
    if (!skin) throw engine::NullReferenceError("DressUpGridItem: no dress-up character has started");
    return *skin;
}

}  // namespace

void DressUpGridItem::OnCreated() {
    Vantel::UIButtonBase::OnCreated();
    Vantel::StaticBus<EventDressUpGridItem>::Subscribe(this, &DressUpGridItem::StaticBus_DressUpGridItem);
}

void DressUpGridItem::onDestroy() {
    Vantel::StaticBus<EventDressUpGridItem>::Unsubscribe(this, &DressUpGridItem::StaticBus_DressUpGridItem);
    _tween.kill();
}

// The costume must not be null, as its data is read below. A negative delay skips the pop-in.
void DressUpGridItem::Construct(Costume* costume, float delay) {
    _costume = costume;
    if (_costumeRoot) {
        // Copy the list: the preview copy joins the children below.
        std::vector<engine::Transform*> children = _costumeRoot->children();
        // Previews are hidden, not destroyed, because CostumePrefabManager hands the same objects
        // out again. This has to come before Get, which activates the requested preview even if it
        // is already a child here.
        for (engine::Transform* child : children) child->gameObject()->setActive(false);
        if (CostumePrefabManager* manager = CostumePrefabManager::instance())
            if (engine::GameObject* preview = manager->Get(costume)) {
                engine::Transform* t = preview->transform();
                // There is one preview per costume, so this takes it away from any cell that held
                // it before. Position and scale are set again after the move.
                t->setParent(_costumeRoot.get(), false);
                t->setLocalPosition({0, 0, 0});
                t->setLocalScale({s_costumeScale, s_costumeScale, s_costumeScale});
            }
    }
    const CostumeData& data = costume->data();
    const bool locked = !data.isUnlocked();
    const CostumePrice::Type priceType = data.price().type();
    // At most one badge shows, and none once the costume is unlocked. Both are set either way to
    // wipe the state left by the cell's previous costume.
    if (_objAds) _objAds->setActive(locked && priceType == CostumePrice::Type::Reward);
    if (_objCoin) {
        _objCoin->setActive(locked && priceType == CostumePrice::Type::Coin);
        if (auto* label = _objCoin->getComponentInChildren<engine::Text>(true)) label->setText(std::to_string(data.price().value()));
    }
    Refresh();
    if (delay >= 0) PopIn(delay);
}

void DressUpGridItem::PopIn(float delay) {
    // A started tween keeps its delay, so each pop gets a fresh one.
    _tween.kill();
    // Grows the cell from zero to full size, with OutBack overshooting slightly before it settles.
    _tween = engine::tweens::scale(transformCached(), 1.0f, PopInDuration)
                 .startAt(engine::Vec3{0, 0, 0})
                 .setEase(engine::Ease::OutBack)
                 .setDelay(delay)
                 .setTarget(this);
    _tween.restart();
}

void DressUpGridItem::Refresh() {
    if (!_costume) return;
    CharacterSkin* skin = DressUpCharacter::skin();
    // Before a character has started there is no skin, and the cell shows the normal look.
    const bool worn = skin && skin->HasCostume(_costume);
    if (_objNormal) _objNormal->setActive(!worn);
    if (_objSelected1) _objSelected1->setActive(worn);
    if (_objSelected2) _objSelected2->setActive(worn);
}

void DressUpGridItem::Button_OnClick() {
    Vantel::UIButtonBase::Button_OnClick();
    if (!_costume) return;
    const CostumeData& data = _costume->data();
    if (!data.isUnlocked()) {
        switch (data.price().type()) {
        case CostumePrice::Type::Coin:
            // Purchase has already taken the gems when it answers true. On false it has shown its
            // own message, and the cell stays locked.
            if (CurrencyHelper::Purchase(data.price().value())) {
                Unlock();
                Equip();
            }
            break;
        case CostumePrice::Type::Reward: {
            // The cell may be recycled while the ad runs, so the costume is captured beside the
            // handle. Comparing the two later shows whether the cell still displays the costume
            // that was paid for.
            engine::Handle<DressUpGridItem> self(this);
            Costume* costume = _costume;
            // A failed show may answer from the ad SDK's thread: only a granted reward touches anything.
            AdsHelper::ShowRewarded(
                [self, costume](bool rewarded) {
                    if (!rewarded) return;
                    if (self && self->_costume == costume) {
                        self->Unlock();
                        self->Equip();
                    } else {
                        // The cell went or shows another costume by now: the reward still counts.
                        costume->data().Unlock();
                        DataCostume::Save();
                    }
                },
                "DressUp_Costume_Unlock");
            break;
        }
        // A locked costume with any other price type does not react to clicks.
        default:
            break;
        }
        // A click on a locked costume ends here, so it never leads to the interstitial below.
        return;
    }
    // The worn state is read from the highlight that Refresh last set, not from the skin, so the
    // click undoes what the player sees.
    if (_objSelected1 && _objSelected1->activeSelf()) Unequip();
    else Equip();
    if (Velto::VeltoAdsSdk::CheckNeedShowInterstitial() && Velto::RemoteConfig::CONFIG()->dressUpShowInterInGame)
        AdsHelper::ShowInterstitialBreak("DressUp_Costume_Select");
}

void DressUpGridItem::Unlock() {
    // Construct does not run again after an unlock, so the badges are hidden here.
    if (_objAds) _objAds->setActive(false);
    if (_objCoin) _objCoin->setActive(false);
    _costume->data().Unlock();
    // Written now: the gems were taken at once, so the costume must not wait for a pause or quit.
    DataCostume::Save();
    // The popup is optional. The unlock is already saved by this point.
    if (!_unlockPopup) return;
    Vantel::Popup* popup = Vantel::PopupManager::Create(*_unlockPopup);
    if (auto* unlock = popup->getComponent<DressUpCostumeUnlock>()) unlock->Construct(_costume);
}

void DressUpGridItem::Equip() {
    wornSkin().Equip(_costume, true);
    // Posted to all cells instead of refreshing just this one, because the costume worn before may
    // be shown in another cell.
    Vantel::StaticBus<EventDressUpGridItem>::Post();
}

void DressUpGridItem::Unequip() {
    // Takes off by slot type, not by costume.
    wornSkin().Unequip(_costume->type(), true);
    Vantel::StaticBus<EventDressUpGridItem>::Post();
}

}  // namespace Game
