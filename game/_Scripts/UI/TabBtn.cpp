/*
 * Switches one tab between its selected and unselected look. Clicked redraws this tab and reports
 * its class to the event hub, through which the other tabs learn to call UnClick. The dot is
 * worked out from the pending rewards in NewItemSetup and put out by a click.
 */
#include "_Scripts/UI/TabBtn.h"

#include <algorithm>

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace {

void showSprite(engine::Image* image, const engine::SpritePtr& sprite) {
    if (!image) return;
    image->setSprite(sprite);
    image->setNativeSize();
}

}  // namespace

void TabBtn::onEnable() {
    if (!btn) return;
    // Removed first because onEnable can run many times, and a second registration would handle
    // one click twice.
    btn->onClick.remove(this, &TabBtn::Clicked);
    btn->onClick.add(this, &TabBtn::Clicked);
}

void TabBtn::NewItemSetup() {
    if (!dot) return;
    // Hidden up front, so the dot also stays off when there is no DataManager.
    dot->setActive(false);
    DataManager* data = DataManager::instance();
    if (data && std::any_of(data->reward.begin(), data->reward.end(),
                            [this](const DataManager::ItemData& r) { return r.pClass == propClass; }))
        dot->setActive(true);
}

void TabBtn::Clicked() {
    Game::AdsHelper::ShowInterstitial("Decor_Tab_Button");
    if (auto* frame = gameObject()->getComponent<engine::Image>()) {
        frame->setColor({1, 1, 1, 1});
        showSprite(frame, bolder);
    }
    showSprite(icon.get(), clickedSpr);
    if (EventManager* hub = EventManager::instance()) hub->TabClick(propClass);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        const engine::Vec2 p = rect->anchoredPosition();
        // Drops the tab 25 units first, so the tween has a distance to rise back to 0.
        rect->setAnchoredPosition({p.x, -25});
        engine::tweens::anchorPos(rect, {p.x, 0}, 0.25f).setEase(engine::Ease::OutExpo);
    }
    if (line) line->setActive(false);
    if (dot) dot->setActive(false);
}

void TabBtn::UnClick() {
    // Alpha 0 hides the frame without disabling its image; Clicked restores it.
    if (auto* frame = gameObject()->getComponent<engine::Image>()) frame->setColor({1, 1, 1, 0});
    showSprite(icon.get(), unclickSpr);
    if (line) line->setActive(true);
}
