/*
 * Lays out the dress-up scene and connects its components: the character in its frame, the
 * controller object, the top bar, reset and shuffle, the tab strip and the costume grid. The tab,
 * cell and popup templates are made here on first use and handed over directly, and they chain: a
 * tab carries the preview popup and a cell carries the unlock popup. The character's template is
 * the exception: it is looked up by name and must be registered beforehand. The character is
 * created before the controller because the controller's DressUpCharacter needs a pointer to it.
 */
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
#include "_GAME/Scripts/Logic/UI/UIPopupFx.h"
#include "engine/core/template.h"
#include "engine/ui/layout.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterFit.h"
#include "scenes/character_templates.h"
#include "scenes/costume_templates.h"
#include "scenes/kit/kit.h"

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

namespace palette = kit::palette;

// A full-screen Vantel popup with a light panel and a close button; answers the panel.
engine::RectTransform* addPopup(engine::GameObject& root, engine::Vec2 panelSize) {
    auto* popup = kit::popup<framework::VantelBuild>(root);
    root.addComponent<Game::UIPopupFx>();
    engine::RectTransform* body = kit::panel(root.transform(), panelSize, palette::panel);
    // Measured from the panel's centre, so the button stays 80 units above the lower edge whatever
    // the height: a panel 760 high gives -380 + 80 = -300.
    engine::Button* close = kit::button(body, "Close", "OK", {0, -panelSize.y / 2 + 80});
    // The listener is called after this function has returned, so it holds a handle and checks
    // that the popup is still there before closing it.
    engine::Handle<Vantel::Popup> held(popup);
    close->onClick.add(popup, [held] {
        if (held) held->Close();
    });
    return body;
}

// Adds a type icon, four costume slots and the ad settings to the common popup shell.
void buildTabPopup(engine::GameObject& root) {
    engine::RectTransform* panel = addPopup(root, {860, 760});
    auto* preview = root.addComponent<Game::DressUpTabPopup>();
    preview->_imgTabIcon = kit::image(kit::rect(panel, "Icon", kit::size::icon, {0, 270}), palette::white);
    for (int i = 0; i < 4; ++i) {
        // The slots stand at x -300, -100, 100 and 300. Each is 180 wide, which leaves gaps of 20
        // and covers -390 to 390 inside a panel that reaches 430 to each side.
        engine::RectTransform* slot = kit::rect(panel, "Item" + std::to_string(i), {180, 260}, {-300.0f + 200.0f * i, 40});
        kit::image(slot, palette::white);
        // A point of zero size in the middle of the slot; the roots are stored from left to right,
        // so index 0 is the leftmost slot.
        preview->_itemRoots.emplace_back(kit::rect(slot, "Root", {0, 0}));
    }
    auto* ads = root.addComponent<Game::UIPopupAds>();
    ads->_placementOpen = Game::AdsPlacement::DressUp_Tab_Popup_Open;
    ads->_placementClose = Game::AdsPlacement::DressUp_Tab_Popup_Close;
    ads->_dontShowOnOpen = true;
}

void buildUnlockPopup(engine::GameObject& root) {
    engine::RectTransform* panel = addPopup(root, {700, 760});
    kit::label(kit::rect(panel, "Title", {600, 100}, {0, 300}), "New costume!", kit::text::title);
    auto* unlock = root.addComponent<Game::DressUpCostumeUnlock>();
    // Also a point without size, 20 units above the panel's centre, so that what is put under it
    // is placed around that point.
    unlock->_root = kit::rect(panel, "Root", {0, 0}, {0, 20});
}

// A function-local static is built at the first call and lives until the program ends, so the
// returned reference stays valid and all tabs share one template. It is not added to the registry,
// so Template::find does not know it.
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
    // The clear image draws nothing visible but gives the button an area that can be touched.
    kit::image(rect, palette::clear);
    kit::makeButton(root);
    auto* item = root.addComponent<Game::DressUpTabItem>();
    item->_layout = root.addComponent<engine::LayoutElement>();
    // Asked for when a tab is built, so the first tab also creates the preview popup's template.
    item->_popup = tabPopupTemplate();

    engine::RectTransform* normal = kit::rect(rect, "Normal", {90, 120});
    kit::image(kit::rect(normal, "Icon", {80, 80}), palette::white);
    // 110 wide on a root of 90, so the highlighted tab reaches 10 units past the root on either
    // side.
    engine::RectTransform* selected = kit::rect(rect, "Selected", {110, 120});
    kit::image(selected, palette::accent);
    kit::image(kit::rect(selected, "Icon", kit::size::icon), palette::white);
    engine::RectTransform* separator = kit::rect(rect, "Seperator", {4, 80});
    // Pinned to the middle of the right edge, so the line follows that edge if the tab's width
    // changes; at 4 units wide it lies half inside and half outside.
    separator->setAnchors({1, 0.5f}, {1, 0.5f});
    kit::image(separator, palette::panel);
    item->_objNormal = normal->gameObject();
    item->_objSelected = selected->gameObject();
    item->_objSeperator = separator->gameObject();
}

// The unlock popup's template is shared by all cells, and the child objects that mark a cell's
// state are handed to DressUpGridItem at the end.
void buildCell(engine::GameObject& root) {
    auto* rect = root.addComponent<engine::RectTransform>();
    rect->setSizeDelta(kit::size::cell);
    kit::image(rect, palette::white);
    kit::makeButton(root);
    auto* item = root.addComponent<Game::DressUpGridItem>();
    item->_unlockPopup = unlockPopupTemplate();

    // The order of creation is the drawing order: both backgrounds first, then the costume, then
    // the check mark and the badges. Moving a background further down would cover the costume.
    engine::RectTransform* normal = kit::fill(rect, "Normal");
    kit::image(normal, palette::panel);
    engine::RectTransform* selected1 = kit::fill(rect, "Selected1");
    kit::image(selected1, palette::accent);
    engine::RectTransform* costumeRoot = kit::rect(rect, "Costume", {0, 0});
    engine::RectTransform* selected2 = kit::rect(rect, "Selected2", {60, 60}, {110, 110});
    kit::label(selected2, "v", kit::text::body);
    engine::RectTransform* adsBadge = kit::rect(rect, "Ads", {120, 50}, {0, -115});
    kit::image(adsBadge, palette::gold);
    kit::label(adsBadge, "AD", kit::text::small);
    // Takes the same place as the ad badge, so the two are meant to be seen one at a time.
    engine::RectTransform* coinBadge = kit::rect(rect, "Coin", {120, 50}, {0, -115});
    kit::image(coinBadge, palette::gold);
    kit::label(coinBadge, "0", kit::text::small);

    item->_costumeRoot = costumeRoot;
    item->_objNormal = normal->gameObject();
    item->_objSelected1 = selected1->gameObject();
    item->_objSelected2 = selected2->gameObject();
    item->_objAds = adsBadge->gameObject();
    item->_objCoin = coinBadge->gameObject();
}

// Runs buildTab for each instance; the template itself is created once and given to the tab strip
// as its prefab.
const std::shared_ptr<engine::Template>& tabTemplate() {
    static const auto t = std::make_shared<engine::Template>("DressUp/Tab", buildTab);
    return t;
}

const std::shared_ptr<engine::Template>& cellTemplate() {
    static const auto t = std::make_shared<engine::Template>("DressUp/Cell", buildCell);
    return t;
}

}  // namespace

// Needs the CharacterUI template registered, and throws before any controller exists if it is not.
void buildDressUpScene() {
    engine::RectTransform* screen = kit::screen("Canvas");
    engine::RectTransform* background = kit::fill(screen, "Background");
    kit::image(background, palette::panel);

    // The character first: it wears its base outfit at start, before the scene loads the saved one.
    engine::RectTransform* frame = kit::rect(screen, "CharacterFrame", {600, 800}, {0, 420});
    auto characterTemplate = engine::Template::find(std::string(kCharacterUITemplate));
    // Stops here with a clear message; the lines below use the template without a further check.
    if (!characterTemplate) throw engine::NullReferenceError("The dress-up scene needs the CharacterUI template");
    engine::GameObject* character = characterTemplate->instantiate(frame, false);
    // The fit component is optional: a character without one is left at its own size, while one
    // that has it gets the frame as its rectangle.
    if (auto* fit = character->getComponent<Game::CharacterFit>()) fit->_rectTransform = frame;

    engine::GameObject* controller = engine::GameObject::create("DressUp");
    auto* dressUp = controller->addComponent<Game::DressUp>();
    // Takes the Character of the instance just made, which is why the controller comes after it.
    controller->addComponent<Game::DressUpCharacter>()->_character = character->getComponent<Game::Character>();
    controller->addComponent<Game::DressUpFinishHandler>();
    // Prices are applied at start, before the grid shows its badges.
    addCostumePriceTable(*controller);

    engine::RectTransform* top = kit::rect(screen, "TopBar", {0, 140});
    top->setAnchors({0, 1}, {1, 1});
    // Half of the bar's height of 140, so its upper side meets the top of the screen.
    top->setAnchoredPosition({0, -70});
    // No click listener is added here: the exit and save buttons are only handed to DressUp.
    dressUp->_btnExit = kit::button(top, "ButtonExit", "Home", {-400, 0});
    dressUp->_btnSave = kit::button(top, "ButtonSave", "Save", {400, 0});
    engine::RectTransform* gems = kit::rect(top, "Gems", {260, 100});
    kit::image(gems, palette::gold);
    auto* bar = gems->gameObject()->addComponent<Game::CurrencyBar>();
    bar->_txtCount = kit::label(gems, "0", kit::text::large);

    auto* reset = kit::button(screen, "ButtonReset", "Reset", {-400, 100})->gameObject();
    // Reset and Shuffle use the same component; the type set here is the sole difference in their
    // setup.
    reset->addComponent<Game::DressUpEditButton>()->_type = Game::DressUpEditButtonType::Reset;
    auto* shuffle = kit::button(screen, "ButtonShuffle", "Shuffle", {400, 100})->gameObject();
    shuffle->addComponent<Game::DressUpEditButton>()->_type = Game::DressUpEditButtonType::Shuffle;

    engine::RectTransform* tabs = kit::rect(screen, "Tabs", {1040, 130}, {0, -40});
    kit::image(tabs, palette::white);
    kit::scrollList<Game::ScrollRectLoop>(tabs, kit::Axis::Horizontal);
    // Sits on the same object as the looping scroll list, which is added first so that it is
    // already there.
    auto* tab = tabs->gameObject()->addComponent<Game::DressUpTab>();
    tab->_prefab = tabTemplate();
    // The order of this list is the order given to the strip; to move a type, change kTabOrder.
    tab->_costumeTypes = kTabOrder;

    // At 760 high and centred at -520 the grid covers -900 to -140, which leaves 35 units below
    // the tab strip, whose lower side is at -105.
    engine::RectTransform* grid = kit::rect(screen, "Grid", {1000, 760}, {0, -520});
    auto* gridList = kit::scrollList<Game::ScrollRectLoop>(grid, kit::Axis::Vertical);
    // Of the width of 1000, padding takes 40 and the two gaps between three columns take another
    // 40; 920 remain, so a cell can be at most about 306 wide.
    gridList->contentConstraintCount = 3;
    gridList->spacing = {20, 20};
    gridList->padding = {20, 20, 20, 20};
    grid->gameObject()->addComponent<Game::DressUpGrid>()->_prefab = cellTemplate();
}

}  // namespace scenes
