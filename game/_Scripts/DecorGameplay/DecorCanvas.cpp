/*
 * Fills a pool of item buttons from the sprites and purchase data of the chosen tab, and swaps the
 * grid with the ads popup. A tab request goes through GetSpriteList to
 * ActivateAndConfigureItemButtons, which gives each button a picture and a purchased, gem or
 * reward look. Position ties it together: button i shows sprite i and carries id i, which is also
 * the index of the prop template. The pool must exist before a tab is filled, and currentTab
 * remembers what to refill when the popup closes.
 */
#include "_Scripts/DecorGameplay/DecorCanvas.h"

#include <algorithm>
#include <map>

#include "_Scripts/DecorGameplay/Item.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/DecorManager.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/SceneLoading.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using Zet::PropClass;

namespace {

struct Statics {
    engine::Handle<DecorCanvas> instance;
};
Statics& statics() { return engine::Engine::current().perRun<Statics>(); }

void show(const engine::Handle<engine::Image>& image, bool shown) {
    if (image) image->gameObject()->setActive(shown);
}

}  // namespace

DecorCanvas* DecorCanvas::instance() { return statics().instance.get(); }

void DecorCanvas::awake() {
    // The first live canvas keeps the place; a later one does not replace it.
    if (!statics().instance) statics().instance = this;
}

void DecorCanvas::start() {
    Init();
    // Kept in a handle, so onDestroy can tell whether the hub is still there to unsubscribe from.
    hub_ = EventManager::instance();
    if (hub_) {
        hub_->tabClick.add(this, &DecorCanvas::InitTabGridButton);
        hub_->notEnoughMoney.add(this, &DecorCanvas::OpenPopUpAds);
    }
    // Opens on the tiles. Init has to come first, since this fills the pooled buttons.
    InitTabGridButton(PropClass::Tile);
}

void DecorCanvas::onDestroy() {
    if (!hub_) return;
    hub_->tabClick.remove(this, &DecorCanvas::InitTabGridButton);
    hub_->notEnoughMoney.remove(this, &DecorCanvas::OpenPopUpAds);
}

void DecorCanvas::AddPooledButton() {
    if (!itemPrefab || !mainContent) return;
    engine::GameObject* copy = itemPrefab->instantiate(mainContent.get());
    itemBtn.push_back(copy->getComponent<engine::Button>());
    // Pooled buttons stay hidden until a tab needs them.
    copy->setActive(false);
}

void DecorCanvas::Init() {
    for (int i = 0; i < PoolSize; ++i) AddPooledButton();
}

void DecorCanvas::HideAllItemButtons() {
    for (const auto& b : itemBtn)
        if (b) b->gameObject()->setActive(false);
}

// The grid panel and the popup are opposites here: showing one hides the other.
void DecorCanvas::SetGridShown(bool shown) {
    if (mainContent && mainContent->parent()) mainContent->parent()->gameObject()->setActive(shown);
    if (popUpAds) popUpAds->setActive(!shown);
}

void DecorCanvas::InitTabGridButton(PropClass pClass) {
    // A repeated click on the open tab does nothing. ClosePopupAds therefore refills the grid
    // directly instead of coming through here.
    if (currentTab && *currentTab == pClass) return;
    currentTab = pClass;
    HideAllItemButtons();
    if (auto sprites = GetSpriteList(pClass)) ActivateAndConfigureItemButtons(*sprites, pClass);
    if (!popUpAds) return;
    engine::Handle<DecorCanvas> self(this);
    // The grid comes back only once the popup has shrunk away. The callback outlives this call,
    // hence the handle to this canvas.
    engine::tweens::scale(popUpAds->transform(), engine::Vec3{0, 0, 0}, 0.25f)
        .setEase(engine::Ease::InBack)
        .onComplete([self] {
            if (self) self->SetGridShown(true);
        });
}

std::optional<std::vector<engine::SpritePtr>> DecorCanvas::GetSpriteList(PropClass pClass) const {
    DataManager* data = DataManager::instance();
    if (!data) return std::nullopt;
    if (pClass == PropClass::Paint) return data->Paint;
    if (pClass == PropClass::Tile) return data->Tile;
    // Other classes take their pictures from the prop templates in template order, which lets the
    // fill step use one index for both.
    const auto it = data->propDictionary.find(pClass);
    if (it == data->propDictionary.end()) return std::nullopt;
    std::vector<engine::SpritePtr> sprites;
    for (const Props* t : it->second) sprites.push_back(t->spr);
    return sprites;
}

void DecorCanvas::ActivateAndConfigureItemButtons(const std::vector<engine::SpritePtr>& sprites, PropClass pClass) {
    DataManager* data = DataManager::instance();
    if (!data) return;
    const std::vector<int>& owned = data->purchasedProps[pClass];
    const auto templates = data->propDictionary.find(pClass);
    std::map<int, Zet::ItemData> rows;
    // Rows are keyed by id for this class alone; when an id occurs twice, the later row wins.
    for (const auto& row : data->propList.data)
        if (row.type == pClass) rows[row.id] = row;
    // Clears the previous tab's leftovers: going from 40 entries to 12 would otherwise leave
    // buttons 12 to 39 showing.
    HideAllItemButtons();
    while (itemBtn.size() < sprites.size() && itemPrefab && mainContent) AddPooledButton();

    const bool propClass = pClass != PropClass::Tile && pClass != PropClass::Paint;
    for (std::size_t i = 0; i < sprites.size() && i < itemBtn.size(); ++i) {
        if (!itemBtn[i]) continue;
        engine::GameObject* button = itemBtn[i]->gameObject();
        button->setActive(true);
        auto* item = button->getComponent<Item>();
        if (!item) continue;
        const int id = static_cast<int>(i);
        item->ShowItem(id);
        item->group = pClass;
        item->id = id;
        if (!item->preview && button->transform()->childCount() > 0)
            item->preview = button->transform()->getChild(0)->gameObject()->getComponent<engine::Image>();
        if (item->preview) {
            item->preview->setSprite(sprites[i]);
            item->preview->setNativeSize();
            ResizeSpriteToFit(*item->preview);
        }
        // Ownership is tested before the other cases, so an owned prop shows as purchased whatever
        // its price, and even when its template is marked old.
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) {
            ConfigurePurchased(*item);
        } else if (propClass) {
            if (templates == data->propDictionary.end() || i >= templates->second.size()) continue;
            const Props& t = *templates->second[i];
            // An old prop that is not owned is not on offer, so its button is hidden again.
            if (t.isOld) button->setActive(false);
            else if (t.purchaseType == Zet::PurchaseType::Gem) ConfigureGemItem(*item, t.price);
            else if (t.purchaseType == Zet::PurchaseType::Reward) ConfigureRewardItem(*item);
            else ConfigurePurchased(*item);
        } else if (const auto row = rows.find(id); row != rows.end()) {
            // Tiles and paints have no prop template to ask, so their terms come from the shop row
            // with the same id.
            if (row->second.purchase == Zet::PurchaseType::Gem) ConfigureGemItem(*item, row->second.price);
            else if (row->second.purchase == Zet::PurchaseType::Reward) ConfigureRewardItem(*item);
            else ConfigurePurchased(*item);
        }
    }
}

void DecorCanvas::ResizeSpriteToFit(engine::Image& image) {
    if (!image.sprite()) return;
    const float w = image.sprite()->rect().width;
    const float h = image.sprite()->rect().height;
    // Small pictures keep their native size; nothing is enlarged. This also keeps a zero size away
    // from the division below.
    if (w <= MaxPreviewPixels && h <= MaxPreviewPixels) return;
    // One factor for both sides keeps the proportions: 300 by 200 gives 0.5, so the preview
    // becomes 150 by 100.
    const float f = MaxPreviewPixels / std::max(w, h);
    image.rectTransform()->setSizeDelta({w * f, h * f});
}

void DecorCanvas::ConfigurePurchased(Item& item) {
    show(item.gem, false);
    show(item.adsIcon, false);
    item.state = Zet::ItemState::Purchased;
}

// Both icons are set each time, because a pooled button may still show the look of the previous
// tab.
void DecorCanvas::ConfigureGemItem(Item& item, int price) {
    show(item.adsIcon, false);
    show(item.gem, true);
    item.price = price;
    if (item.priceTxt) item.priceTxt->setText(std::to_string(price));
    item.state = Zet::ItemState::Gem;
}

void DecorCanvas::ConfigureRewardItem(Item& item) {
    show(item.adsIcon, true);
    show(item.gem, false);
    item.state = Zet::ItemState::Reward;
}

void DecorCanvas::OpenPopUpAds(engine::GameObject* button) {
    if (mainContent && mainContent->parent()) mainContent->parent()->gameObject()->setActive(false);
    if (!popUpAds) return;
    popUpAds->setActive(true);
    // Starts from zero size so that the popup grows into view, also when an earlier tween left it
    // at another scale.
    popUpAds->transform()->setLocalScale({0, 0, 0});
    engine::tweens::scale(popUpAds->transform(), engine::Vec3{1, 1, 1}, 0.25f).setEase(engine::Ease::OutBack);
    // Without a button, or without a preview on it, the popup keeps the picture it had.
    auto* item = button ? button->getComponent<Item>() : nullptr;
    if (popUpImage && item && item->preview) {
        popUpImage->setSprite(item->preview->sprite());
        popUpImage->setNativeSize();
        ResizeSpriteToFit(*popUpImage);
    }
}

void DecorCanvas::ClosePopupAds() {
    if (!popUpAds) return;
    engine::Handle<DecorCanvas> self(this);
    engine::tweens::scale(popUpAds->transform(), engine::Vec3{0, 0, 0}, 0.25f)
        .setEase(engine::Ease::InBack)
        .onComplete([self] {
            if (!self) return;
            self->SetGridShown(true);
            self->HideAllItemButtons();
            if (!self->currentTab) return;
            // Refills the tab so that ownership is read afresh from the data after the popup.
            if (auto sprites = self->GetSpriteList(*self->currentTab))
                self->ActivateAndConfigureItemButtons(*sprites, *self->currentTab);
        });
}

void DecorCanvas::SaveNotice() {
    DecorManager* manager = DecorManager::instance();
    // A true save flag means nothing is unsaved. With no manager to ask, the notice is shown.
    if (manager && manager->save) {
        if (Zet::SceneLoading* loading = Zet::SceneLoading::instance())
            loading->StartLoading(static_cast<int>(Zet::LoadingType::Main));
        return;
    }
    if (saveNotice) saveNotice->setActive(true);
    if (AudioController* audio = AudioController::instance()) audio->Click();
}

void DecorCanvas::Menu() { engine::Engine::current().scenes().loadScene("MainScene"); }
