#pragma once
// The decor shop: a pooled grid of item buttons filled per tab, the popup offering rewarded ads
// when gems run short, and the leave buttons.

#include <optional>
#include <vector>

#include "_Scripts/Data/Enums.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class EventManager;
class Item;

class DecorCanvas : public engine::Component {
public:
    // Buttons made at start; a tab with more entries grows the pool.
    static constexpr int PoolSize = 100;
    // Previews are shrunk to fit this many pixels.
    static constexpr float MaxPreviewPixels = 150;

    // The first one created; null when it is gone.
    static DecorCanvas* instance();

    // Parent of the item buttons; its parent is the grid panel the popup replaces.
    engine::Handle<engine::Transform> mainContent;
    engine::Handle<engine::Transform> tabContent;
    // An item button: a button with an Item, its first child holding the preview image.
    engine::TemplateRef itemPrefab;
    engine::TemplateRef tabPrefab;
    std::vector<engine::Handle<engine::Button>> tabBtn;
    std::vector<engine::Handle<engine::Button>> itemBtn;
    // The class shown; unset until the first tab request.
    std::optional<Zet::PropClass> currentTab;
    // Shown when the player leaves with unsaved changes.
    engine::Handle<engine::GameObject> saveNotice;
    engine::Handle<engine::GameObject> loading;
    engine::Handle<engine::GameObject> popUpAds;
    engine::Handle<engine::Image> popUpImage;

    void Init();
    // Hub "tabClick".
    void InitTabGridButton(Zet::PropClass pClass);
    void HideAllItemButtons();
    // Null when the class has no list.
    std::optional<std::vector<engine::SpritePtr>> GetSpriteList(Zet::PropClass pClass) const;
    void ActivateAndConfigureItemButtons(const std::vector<engine::SpritePtr>& sprites, Zet::PropClass pClass);
    static void ResizeSpriteToFit(engine::Image& image);
    static void ConfigurePurchased(Item& item);
    static void ConfigureGemItem(Item& item, int price);
    static void ConfigureRewardItem(Item& item);
    // Hub "notEnoughMoney".
    void OpenPopUpAds(engine::GameObject* button);
    void ClosePopupAds();
    // Leave button: through the curtain when nothing is unsaved, else the notice.
    void SaveNotice();
    // The notice's leave-anyway button: straight to "MainScene".
    void Menu();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void AddPooledButton();
    void SetGridShown(bool shown);
    engine::Handle<EventManager> hub_;
};
