/*
 * Builds the tab bar from a template, selects the first tab and then keeps the selection single:
 * each class reported by the hub unselects the tabs of other classes.
 */
#include "_Scripts/UI/TabControl.h"

#include "_Scripts/System/EventManager.h"
#include "_Scripts/UI/TabBtn.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace {

engine::SpritePtr entry(const std::vector<engine::SpritePtr>& list, int i) {
    // A list shorter than the tab count yields a null sprite instead of a read past its end.
    return i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

}  // namespace

void TabControl::start() {
    if (tabBtnPrefab) {
        for (int i = 0; i < TabCount; ++i) {
            engine::GameObject* copy = tabBtnPrefab->instantiate(content ? content.get() : transform());
            auto* tab = copy->getComponent<TabBtn>();
            if (!tab) continue;
            tab->clickedSpr = entry(clicked, i);
            tab->unclickSpr = entry(unClick, i);
            // The loop index doubles as the class value, so the sprite lists must follow the
            // enum's order.
            tab->propClass = static_cast<Zet::PropClass>(i);
            tab->UnClick();
            tabs.push_back(tab);
        }
    }
    // Clicked before the subscription below; the new tabs were already drawn unselected, so none
    // needs clearing.
    if (!tabs.empty() && tabs.front()) tabs.front()->Clicked();
    hub_ = EventManager::instance();
    if (hub_) hub_->tabClick.add(this, &TabControl::UnClickTabsNotMatchingClass);
}

void TabControl::onDestroy() {
    if (hub_) hub_->tabClick.remove(this, &TabControl::UnClickTabsNotMatchingClass);
}

void TabControl::UnClickTabsNotMatchingClass(Zet::PropClass pClass) {
    for (const auto& tab : tabs)
        if (tab && tab->propClass != pClass) tab->UnClick();
}
