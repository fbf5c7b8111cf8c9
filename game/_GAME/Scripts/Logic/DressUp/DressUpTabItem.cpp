/*
 * Binds one tab to a costume type and keeps its look in step with the selection shared through
 * DressUpTab::costumeType(). Construct sets the type and icons, while a click writes only the
 * shared value; the tab redraws through the change event it joined in OnCreated. The click then
 * goes on to the preview popup or an interstitial when one is due.
 */
#include "_GAME/Scripts/Logic/DressUp/DressUpTabItem.h"

#include <algorithm>

#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "_GAME/Scripts/Factory/FactoryCostume.h"
#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpTab.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpTabPopup.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"

namespace Game {
namespace {

// The icon is the image on the holder's first child: the holder may carry a background image of its own.
void ShowIcon(engine::GameObject* holder, const engine::SpritePtr& sprite) {
    if (!holder || holder->transform()->childCount() == 0) return;
    if (auto* image = holder->transform()->getChild(0)->gameObject()->getComponent<engine::Image>()) {
        image->setSprite(sprite);
        image->setNativeSize();
    }
}

}  // namespace

void DressUpTabItem::OnCreated() {
    Vantel::UIButtonBase::OnCreated();
    DressUpTab::costumeType().eventValueChanged.add(this, [this](CostumeType) { Refresh(); });
}

void DressUpTabItem::Construct(CostumeType type) {
    _costumeType = type;
    auto& configs = FactoryCostume::typeConfigs();
    if (!configs.empty()) {
        // The clamp keeps an out-of-range type on an existing entry: with 5 configs, index 7 shows
        // the last icon pair and -1 the first.
        int index = std::clamp(CostumeTypeHelper::IndexOf(type), 0, static_cast<int>(configs.size()) - 1);
        const CostumeTypeConfig& config = configs[static_cast<std::size_t>(index)];
        ShowIcon(_objNormal.get(), config._icon);
        ShowIcon(_objSelected.get(), config._iconSelected);
    }
    // Needed here because a tab given another type while the selection stays the same gets no
    // change event to redraw it.
    Refresh();
}

void DressUpTabItem::Refresh() {
    bool selected = DressUpTab::costumeType().value() == _costumeType;
    if (_objSelected) _objSelected->setActive(selected);
    if (_objNormal) _objNormal->setActive(!selected);
    if (_objSeperator) _objSeperator->setActive(!selected);
    // In a horizontal strip, a cell's preferred width is the length ScrollRectLoop measures, so
    // selecting a tab also shifts the tabs after it.
    if (_layout) _layout->setPreferredWidth(selected ? SelectedWidth : NormalWidth);
}

void DressUpTabItem::Button_OnClick() {
    Vantel::UIButtonBase::Button_OnClick();
    // Selecting comes first, so the tab switches even when no ad is due or the popup below cannot
    // be built.
    DressUpTab::costumeType().setValue(_costumeType);
    if (!Velto::VeltoAdsSdk::CheckNeedShowInterstitial()) return;
    if (Velto::RemoteConfig::CONFIG()->dressUpTabPopup) {
        if (!_popup) throw engine::NullReferenceError("DressUpTabItem on " + name() + " has no preview popup template");
        Vantel::Popup* popup = Vantel::PopupManager::Create(*_popup);
        auto* preview = popup->getComponent<DressUpTabPopup>();
        if (!preview) throw engine::NullReferenceError("The tab preview popup template has no DressUpTabPopup");
        preview->Contruct(_costumeType);
    } else {
        AdsHelper::ShowInterstitial("DressUp_Tab_Button");
    }
}

}  // namespace Game
