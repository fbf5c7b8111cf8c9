#include "scenes/dressup_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "_GAME/Scripts/Logic/Ads/UIPopupAds.h"
#include "_GAME/Scripts/Logic/Currency/CurrencyBar.h"
#include "_GAME/Scripts/Logic/DressUp/DressUp.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpCharacter.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpCostumeUnlock.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpEditButton.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpFinishHandler.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpGrid.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpGridItem.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpTab.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpTabItem.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpTabPopup.h"
#include "_GAME/Scripts/Logic/ScrollRectLoop/ScrollRectLoop.h"
#include "_GAME/Scripts/Logic/UI/UIButtonSfx.h"
#include "_GAME/Scripts/Logic/UI/UIPopupFx.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterFit.h"
#include "scenes/character_templates.h"
#include "scenes/costume_templates.h"

namespace scenes {
namespace {

using Game::CostumeType;

// Clothes first, then the face and hair, the body colour last.
const std::vector<CostumeType> kTabOrder = {
    CostumeType::Shirt,      CostumeType::Pants,    CostumeType::Skirt,    CostumeType::Dress,
    CostumeType::Jacket,     CostumeType::Cloak,    CostumeType::Socks,    CostumeType::Shoes,
    CostumeType::Hat,        CostumeType::Glasses,  CostumeType::Earrings, CostumeType::Necklace,
    CostumeType::Mask,       CostumeType::Bag,      CostumeType::Tail,     CostumeType::Wing,
    CostumeType::Hair_Front, CostumeType::Hair_Behind, CostumeType::Eyes,  CostumeType::Eyebrows,
    CostumeType::Mouth,      CostumeType::Nose,     CostumeType::Face_Decor, CostumeType::Body_Color,
};

constexpr engine::Color kPanel{0.96f, 0.9f, 0.95f, 1};
constexpr engine::Color kAccent{0.93f, 0.42f, 0.62f, 1};
constexpr engine::Color kGold{0.98f, 0.8f, 0.25f, 1};

engine::RectTransform* addRect(engine::Transform* parent, const std::string& name, engine::Vec2 size,
                               engine::Vec2 at = {}) {
    engine::RectTransform* rect = engine::ui::createUIObject(name, parent);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(at);
    return rect;
}

void stretch(engine::RectTransform* rect) {
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
}

engine::Image* addImage(engine::RectTransform* rect, engine::Color colour) {
    auto* image = rect->gameObject()->addComponent<engine::Image>();
    image->setColor(colour);
    return image;
}

engine::Text* addLabel(engine::Transform* parent, const std::string& text, int size) {
    engine::RectTransform* rect = engine::ui::createUIObject("Text", parent);
    stretch(rect);
    auto* label = rect->gameObject()->addComponent<engine::Text>();
    label->setText(text);
    label->setFontSize(size);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    label->setRaycastTarget(false);
    return label;
}

// A labelled button with the click sound.
engine::Button* addButton(engine::Transform* parent, const std::string& name, const std::string& text, engine::Vec2 size,
                          engine::Vec2 at) {
    engine::RectTransform* rect = addRect(parent, name, size, at);
    addImage(rect, kAccent);
    auto* button = rect->gameObject()->addComponent<engine::Button>();
    rect->gameObject()->addComponent<Game::UIButtonSfx>();
    addLabel(rect, text, 40);
    return button;
}

// A full-screen Vantel popup with a panel and a close button.
engine::RectTransform* addPopup(engine::GameObject& root, engine::Vec2 panelSize) {
    auto* rect = root.addComponent<engine::RectTransform>();
    stretch(rect);
    auto* popup = root.addComponent<Vantel::Popup>();
    popup->setOpenDuration(0.25f);
    popup->setCloseDuration(0.2f);
    popup->animations().push_back(std::make_shared<Vantel::PopupAnimationBackground>());
    popup->animations().push_back(std::make_shared<Vantel::PopupAnimationScale>());
    root.addComponent<Game::UIPopupFx>();
    engine::RectTransform* panel = addRect(rect, "Panel", panelSize);
    addImage(panel, kPanel);
    engine::Button* close = addButton(panel, "Close", "OK", {220, 100}, {0, -panelSize.y / 2 + 80});
    engine::Handle<Vantel::Popup> held(popup);
    close->onClick.add(popup, [held] {
        if (held) held->Close();
    });
    return panel;
}

void buildTabPopup(engine::GameObject& root) {
    engine::RectTransform* panel = addPopup(root, {860, 760});
    auto* preview = root.addComponent<Game::DressUpTabPopup>();
    preview->_imgTabIcon = addImage(addRect(panel, "Icon", {96, 96}, {0, 270}), engine::Color::white());
    for (int i = 0; i < 4; ++i) {
        engine::RectTransform* slot = addRect(panel, "Item" + std::to_string(i), {180, 260}, {-300.0f + 200.0f * i, 40});
        addImage(slot, engine::Color::white());
        preview->_itemRoots.emplace_back(addRect(slot, "Root", {0, 0}));
    }
    auto* ads = root.addComponent<Game::UIPopupAds>();
    ads->_placementOpen = Game::AdsPlacement::DressUp_Tab_Popup_Open;
    ads->_placementClose = Game::AdsPlacement::DressUp_Tab_Popup_Close;
    ads->_dontShowOnOpen = true;
}

void buildUnlockPopup(engine::GameObject& root) {
    engine::RectTransform* panel = addPopup(root, {700, 760});
    addLabel(addRect(panel, "Title", {600, 100}, {0, 300}), "New costume!", 56);
    auto* unlock = root.addComponent<Game::DressUpCostumeUnlock>();
    unlock->_root = addRect(panel, "Root", {0, 0}, {0, 20});
}

const std::shared_ptr<engine::Template>& tabPopupTemplate() {
    static const auto t = std::make_shared<engine::Template>("DressUp/TabPopup", buildTabPopup);
    return t;
}

const std::shared_ptr<engine::Template>& unlockPopupTemplate() {
    static const auto t = std::make_shared<engine::Template>("DressUp/CostumeUnlock", buildUnlockPopup);
    return t;
}

void buildTab(engine::GameObject& root) {
    auto* rect = root.addComponent<engine::RectTransform>();
    rect->setSizeDelta({90, 120});
    addImage(rect, engine::Color::clear());
    root.addComponent<engine::Button>();
    root.addComponent<Game::UIButtonSfx>();
    auto* item = root.addComponent<Game::DressUpTabItem>();
    item->_layout = root.addComponent<engine::LayoutElement>();
    item->_popup = tabPopupTemplate();

    engine::RectTransform* normal = addRect(rect, "Normal", {90, 120});
    addImage(addRect(normal, "Icon", {80, 80}), engine::Color::white());
    engine::RectTransform* selected = addRect(rect, "Selected", {110, 120});
    addImage(selected, kAccent);
    addImage(addRect(selected, "Icon", {96, 96}), engine::Color::white());
    engine::RectTransform* separator = addRect(rect, "Seperator", {4, 80});
    separator->setAnchors({1, 0.5f}, {1, 0.5f});
    addImage(separator, kPanel);
    item->_objNormal = normal->gameObject();
    item->_objSelected = selected->gameObject();
    item->_objSeperator = separator->gameObject();
}

void buildCell(engine::GameObject& root) {
    auto* rect = root.addComponent<engine::RectTransform>();
    rect->setSizeDelta({300, 300});
    addImage(rect, engine::Color::white());
    root.addComponent<engine::Button>();
    root.addComponent<Game::UIButtonSfx>();
    auto* item = root.addComponent<Game::DressUpGridItem>();
    item->_unlockPopup = unlockPopupTemplate();

    engine::RectTransform* normal = addRect(rect, "Normal", {300, 300});
    stretch(normal);
    addImage(normal, kPanel);
    engine::RectTransform* selected1 = addRect(rect, "Selected1", {0, 0});
    stretch(selected1);
    addImage(selected1, kAccent);
    engine::RectTransform* costumeRoot = addRect(rect, "Costume", {0, 0});
    engine::RectTransform* selected2 = addRect(rect, "Selected2", {60, 60}, {110, 110});
    addLabel(selected2, "v", 40);
    engine::RectTransform* adsBadge = addRect(rect, "Ads", {120, 50}, {0, -115});
    addImage(adsBadge, kGold);
    addLabel(adsBadge, "AD", 32);
    engine::RectTransform* coinBadge = addRect(rect, "Coin", {120, 50}, {0, -115});
    addImage(coinBadge, kGold);
    addLabel(coinBadge, "0", 32);

    item->_costumeRoot = costumeRoot;
    item->_objNormal = normal->gameObject();
    item->_objSelected1 = selected1->gameObject();
    item->_objSelected2 = selected2->gameObject();
    item->_objAds = adsBadge->gameObject();
    item->_objCoin = coinBadge->gameObject();
}

const std::shared_ptr<engine::Template>& tabTemplate() {
    static const auto t = std::make_shared<engine::Template>("DressUp/Tab", buildTab);
    return t;
}

const std::shared_ptr<engine::Template>& cellTemplate() {
    static const auto t = std::make_shared<engine::Template>("DressUp/Cell", buildCell);
    return t;
}

// A recycling list filling the rectangle, its content under a viewport of the same size.
Game::ScrollRectLoop* addList(engine::RectTransform* rect, bool vertical) {
    auto* list = rect->gameObject()->addComponent<Game::ScrollRectLoop>();
    engine::RectTransform* content = addRect(rect, "Content", {0, 0});
    list->setContent(content);
    list->setViewport(rect);
    list->setHorizontal(!vertical);
    list->setVertical(vertical);
    list->setMovementType(engine::ScrollRect::MovementType::Elastic);
    return list;
}

}  // namespace

void buildDressUpScene() {
    engine::Canvas* canvas = engine::ui::createCanvas("Canvas");
    auto* screen = dynamic_cast<engine::RectTransform*>(canvas->transform());
    engine::RectTransform* background = addRect(screen, "Background", {0, 0});
    stretch(background);
    addImage(background, kPanel);

    // The character first: it wears its base outfit at start, before the scene loads the saved one.
    engine::RectTransform* frame = addRect(screen, "CharacterFrame", {600, 800}, {0, 420});
    auto characterTemplate = engine::Template::find(std::string(kCharacterUITemplate));
    if (!characterTemplate) throw engine::NullReferenceError("The dress-up scene needs the CharacterUI template");
    engine::GameObject* character = characterTemplate->instantiate(frame, false);
    if (auto* fit = character->getComponent<Game::CharacterFit>()) fit->_rectTransform = frame;

    engine::GameObject* controller = engine::GameObject::create("DressUp");
    auto* dressUp = controller->addComponent<Game::DressUp>();
    controller->addComponent<Game::DressUpCharacter>()->_character = character->getComponent<Game::Character>();
    controller->addComponent<Game::DressUpFinishHandler>();
    // Prices are applied at start, before the grid shows its badges.
    addCostumePriceTable(*controller);

    engine::RectTransform* top = addRect(screen, "TopBar", {0, 140});
    top->setAnchors({0, 1}, {1, 1});
    top->setAnchoredPosition({0, -70});
    dressUp->_btnExit = addButton(top, "ButtonExit", "Home", {200, 100}, {-400, 0});
    dressUp->_btnSave = addButton(top, "ButtonSave", "Save", {200, 100}, {400, 0});
    engine::RectTransform* gems = addRect(top, "Gems", {260, 100});
    addImage(gems, kGold);
    auto* bar = gems->gameObject()->addComponent<Game::CurrencyBar>();
    bar->_txtCount = addLabel(gems, "0", 44);

    auto* reset = addButton(screen, "ButtonReset", "Reset", {200, 100}, {-400, 100})->gameObject();
    reset->addComponent<Game::DressUpEditButton>()->_type = Game::DressUpEditButtonType::Reset;
    auto* shuffle = addButton(screen, "ButtonShuffle", "Shuffle", {200, 100}, {400, 100})->gameObject();
    shuffle->addComponent<Game::DressUpEditButton>()->_type = Game::DressUpEditButtonType::Shuffle;

    engine::RectTransform* tabs = addRect(screen, "Tabs", {1040, 130}, {0, -40});
    addImage(tabs, engine::Color::white());
    addList(tabs, false);
    auto* tab = tabs->gameObject()->addComponent<Game::DressUpTab>();
    tab->_prefab = tabTemplate();
    tab->_costumeTypes = kTabOrder;

    engine::RectTransform* grid = addRect(screen, "Grid", {1000, 760}, {0, -520});
    auto* gridList = addList(grid, true);
    gridList->contentConstraintCount = 3;
    gridList->spacing = {20, 20};
    gridList->padding = {20, 20, 20, 20};
    grid->gameObject()->addComponent<Game::DressUpGrid>()->_prefab = cellTemplate();
}

}  // namespace scenes
