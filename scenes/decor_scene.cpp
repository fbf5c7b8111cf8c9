/*
 * Builds the decoration scene in code: it makes the camera, the services, the curtain, four rooms
 * and the screen's interface, then hands the pieces to the components as plain pointers. The shop
 * cell, the tab, the option panel and the tap effect are templates, registered by name and fetched
 * through need(), so registration has to run before the scene is built. DecorManager sits on an
 * object that stays inactive until its references are set, and the walk-through is added last
 * because it looks up finished parts by path. Buttons reach the game either through a handle on
 * DecorCanvas or through the EventManager instance looked up at each click.
 */
#include "scenes/decor_scene.h"

#include <memory>
#include <string>

#include "_Scriptable/ModeDecorData.h"
#include "_Scripts/DecorGameplay/DecorCanvas.h"
#include "_Scripts/DecorGameplay/Item.h"
#include "_Scripts/DecorGameplay/ObjectCanvas.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/DecorCamera.h"
#include "_Scripts/System/DecorManager.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/_AdsManager.h"
#include "_Scripts/UI/TabBtn.h"
#include "_Scripts/UI/TabControl.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/i18n/localized_label.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "scenes/curtain_template.h"
#include "scenes/decor_tutorial.h"
#include "scenes/kit/kit.h"
#include "scenes/mode_scene.h"
#include "scenes/room_builder.h"

namespace scenes {
namespace {

namespace palette = kit::palette;
using engine::Vec2;

// Fails while the scene is being built, with the template's name in the message, instead of
// leaving an empty reference in a component to be found later.
engine::TemplateRef need(const char* name) {
    auto t = engine::Template::find(name);
    if (!t) throw engine::NullReferenceError(std::string("The decoration scene needs the template ") + name);
    return t;
}

// A small coloured square image under `parent`.
engine::Image* icon(engine::Transform* parent, const std::string& name, Vec2 size, Vec2 at, engine::Color colour) {
    engine::RectTransform* r = kit::rect(parent, name, size, at);
    engine::Image* image = kit::image(r, colour);
    // The picture sits on top of a button, so it must not be a raycast target: the touch has to
    // reach the button's own image.
    image->setRaycastTarget(false);
    return image;
}

// The root measures 0.6 of the kit's cell size, the same factor addShop gives the grid; change
// both together or the cell's art and its grid slot no longer match.
void buildItem(engine::GameObject& root) {
    auto* rect = root.addComponent<engine::RectTransform>();
    rect->setSizeDelta(kit::size::cell * 0.6f);
    kit::image(rect, palette::panel);
    kit::makeButton(root);
    auto* item = root.addComponent<Item>();
    // The first child holds the preview.
    item->preview = icon(rect, "Preview", {150, 150}, {}, palette::white);
    // The ad and gem badges share one spot in the lower left of the cell, so showing both at once
    // would draw one over the other.
    item->adsIcon = icon(rect, "Ads", {50, 50}, {-55, -60}, palette::action);
    item->gem = icon(rect, "Gem", {50, 50}, {-55, -60}, palette::gold);
    // The price hangs under the gem icon, so deactivating the gem's object hides the price with
    // it.
    item->priceTxt = kit::label(item->gem->transform(), "0", kit::text::small);
    item->priceTxt->rectTransform()->setSizeDelta({120, 0});
    item->priceTxt->rectTransform()->setAnchoredPosition({70, 0});
    item->dot = icon(rect, "Dot", {30, 30}, {70, 70}, palette::accent)->gameObject();
    item->dot->setActive(false);
}

void buildTab(engine::GameObject& root) {
    auto* rect = root.addComponent<engine::RectTransform>();
    rect->setSizeDelta({120, 120});
    kit::image(rect, palette::white);
    auto* tab = root.addComponent<TabBtn>();
    tab->btn = kit::silentButton(root);
    tab->icon = icon(rect, "Icon", {90, 90}, {}, palette::white);
    tab->line = icon(rect, "Line", {4, 90}, {60, 0}, palette::ink)->gameObject();
    tab->dot = icon(rect, "Dot", {24, 24}, {45, 45}, palette::accent)->gameObject();
    // The sprite has no texture; its 120 by 120 rectangle matches the size of the tab's root.
    tab->bolder = engine::Sprite::create(nullptr, engine::Rect{0, 0, 120, 120});
}

// Clear, rotate and place over the prop being edited.
void buildOptionPanel(engine::GameObject& root) {
    auto* rect = root.addComponent<engine::RectTransform>();
    auto* canvas = root.addComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::WorldSpace);
    canvas->setOverrideSorting(true);
    // Above the interface's default order but below the tap effect, which uses 4000, so a tap on
    // the panel still shows its mark.
    canvas->setSortingOrder(3100);
    // This panel has a canvas of its own, so it also needs its own raycaster for the three buttons
    // to receive touches.
    root.addComponent<engine::GraphicRaycaster>();
    rect->setSizeDelta({420, 120});
    // Turns interface units into world units: 420 by 120 at a scale of 0.01 is 4.2 by 1.2 in the
    // world.
    rect->setLocalScale({0.01f, 0.01f, 1});
    rect->setAnchoredPosition3D({0, -1.2f, -5});
    auto* panel = root.addComponent<ObjectCanvas>();
    // Buttons 120 wide at -140, 0 and 140 leave gaps of 20 and cover -200 to 200, which keeps a
    // margin of 10 at each end of the 420-wide panel.
    const kit::ButtonStyle style{{120, 100}, palette::accent, palette::ink, kit::text::small};
    panel->clear = kit::button(rect, "Clear", "Clear", {-140, 0}, style);
    panel->rotate = kit::button(rect, "Rotate", "Turn", {0, 0}, style);
    panel->place = kit::button(rect, "Place", "OK", {140, 0}, style);
}

void buildTapEffect(engine::GameObject& root) {
    // Created at the first tap effect and shared by the later ones, so repeated taps do not make a
    // new sprite each time.
    static const auto sprite = engine::Sprite::create(nullptr, engine::Rect{0, 0, 40, 40});
    auto* renderer = root.addComponent<engine::SpriteRenderer>();
    renderer->setSprite(sprite);
    renderer->setColor({1, 1, 1, 0.6f});
    renderer->setSortingOrder(4000);
}

// The camera stands at z -10 looking at the rooms; DecorCamera gets the Camera on its own object
// directly and needs no search for it.
void addCamera() {
    auto* object = engine::GameObject::create("Main Camera");
    object->setTag("MainCamera");
    object->transform()->setPosition({-0.65f, 0, -10});
    auto* camera = object->addComponent<engine::Camera>();
    camera->setOrthographic(true);
    object->addComponent<engine::Physics2DRaycaster>();
    object->addComponent<DecorCamera>()->cam = camera;
}

// Builds the question shown before leaving and gives back its root, hidden. The caller stores that
// root in the shop's saveNotice, so the shop must exist before the notice.
engine::GameObject* addNotice(engine::RectTransform* screen, DecorCanvas& shop) {
    engine::RectTransform* shade = kit::fill(screen, "SaveNotice");
    kit::image(shade, palette::shade);
    engine::RectTransform* body = kit::panel(shade, {800, 500}, palette::dialog);
    kit::label(kit::rect(body, "Message", {700, 200}, {0, 100}), "Leave without saving?", kit::text::large, palette::paper);
    // The click listener runs long after this function has returned, so it keeps a handle and
    // tests it on each click rather than holding on to the reference.
    engine::Handle<DecorCanvas> held(&shop);
    kit::button(body, "Leave", "Leave", {-180, -140}, kit::kDialogButton)->onClick.add(shade->gameObject(), [held] {
        if (held) held->Menu();
    });
    engine::Handle<engine::GameObject> notice(shade->gameObject());
    // Only hides the notice and keeps the object, so the same one can be shown again at the next
    // attempt to leave.
    kit::button(body, "Stay", "Stay", {180, -140}, kit::kDialogButton)->onClick.add(shade->gameObject(), [notice] {
        if (notice) notice->setActive(false);
    });
    shade->gameObject()->setActive(false);
    return shade->gameObject();
}

void addPopup(engine::RectTransform* shop, DecorCanvas& canvas) {
    engine::RectTransform* popup = kit::panel(shop, {900, 560}, palette::dialog, {0, -80});
    // kit::panel takes no name, so the object is named afterwards.
    popup->gameObject()->setName("PopUpAds");
    canvas.popUpAds = popup->gameObject();
    canvas.popUpImage = icon(popup, "Picture", {150, 150}, {0, 130}, palette::white);
    kit::label(kit::rect(popup, "Message", {800, 80}, {0, 10}), "Not enough gems", kit::text::large, palette::paper);
    // The hub is looked up at the click, not captured here; without an EventManager the click does
    // nothing.
    kit::button(popup, "AdItem", "Watch ad: item", {-220, -120}, kit::kDialogButton)->onClick.add(popup->gameObject(), [] {
        if (EventManager* hub = EventManager::instance()) hub->RewardProp();
    });
    // The caption and the reward read the same constant, so they cannot drift apart: with 100 the
    // button says "Watch ad: +100" and RewardAddGem receives 100.
    kit::button(popup, "AdGems", "Watch ad: +" + std::to_string(kDecorAdGems), {220, -120}, kit::kDialogButton)
        ->onClick.add(popup->gameObject(), [] {
            if (EventManager* hub = EventManager::instance()) hub->RewardAddGem(kDecorAdGems);
        });
    engine::Handle<DecorCanvas> held(&canvas);
    kit::button(popup, "Close", "X", {390, 220}, {{80, 80}, palette::accent, palette::ink, kit::text::body})
        ->onClick.add(popup->gameObject(), [held] {
            if (held) held->ClosePopupAds();
        });
    // Hiding the root hides the picture, the message and all three buttons together.
    popup->gameObject()->setActive(false);
}

DecorCanvas* addShop(engine::RectTransform* screen) {
    // The names "Shop" and "Tabs" are part of the paths addDecorTutorial searches; renaming either
    // makes it throw.
    engine::RectTransform* shop = kit::rect(screen, "Shop", {0, 820});
    // Anchored along the whole bottom edge: a width of 0 adds nothing to the stretched width, and
    // 410, half the height of 820, puts the strip's lower side on the screen's edge.
    shop->setAnchors({0, 0}, {1, 0});
    shop->setAnchoredPosition({0, 410});
    kit::image(shop, palette::panel);

    engine::RectTransform* tabs = kit::rect(shop, "Tabs", {1040, 130}, {0, 330});
    auto* tabList = kit::scrollList(tabs, kit::Axis::Horizontal);
    auto* tabRow = tabList->content()->gameObject()->addComponent<engine::HorizontalLayoutGroup>();
    tabRow->setSpacing(10);
    auto* tabControl = shop->gameObject()->addComponent<TabControl>();
    tabControl->tabBtnPrefab = need(kDecorTabTemplate);
    tabControl->content = tabList->content();
    // One entry per tab in both lists, so a tab's number indexes either of them; the pressed
    // sprite is 90 units wide and the other 80.
    for (int i = 0; i < TabControl::TabCount; ++i) {
        tabControl->clicked.push_back(engine::Sprite::create(nullptr, engine::Rect{0, 0, 90, 90}));
        tabControl->unClick.push_back(engine::Sprite::create(nullptr, engine::Rect{0, 0, 80, 80}));
    }

    engine::RectTransform* grid = kit::rect(shop, "Grid", {1000, 640}, {0, -60});
    auto* gridList = kit::scrollList(grid, kit::Axis::Vertical);
    auto* cells = gridList->content()->gameObject()->addComponent<engine::GridLayoutGroup>();
    cells->setCellSize(kit::size::cell * 0.6f);
    cells->setSpacing({20, 20});
    cells->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    cells->setConstraintCount(5);

    auto* canvas = shop->gameObject()->addComponent<DecorCanvas>();
    canvas->mainContent = gridList->content();
    canvas->itemPrefab = need(kDecorItemTemplate);
    // The popup stores itself in the DecorCanvas fields, so that component has to be added first.
    addPopup(shop, *canvas);
    shop->gameObject()->addComponent<_AdsManager>();
    return canvas;
}

}  // namespace

// Pairs each name with its builder. buildDecorScene asks for all four names and throws at the
// first one that is absent.
void registerDecorTemplates() {
    engine::Template::add(std::make_shared<engine::Template>(kDecorItemTemplate, buildItem));
    engine::Template::add(std::make_shared<engine::Template>(kDecorTabTemplate, buildTab));
    engine::Template::add(std::make_shared<engine::Template>(kDecorOptionPanelTemplate, buildOptionPanel));
    engine::Template::add(std::make_shared<engine::Template>(kDecorTapEffectTemplate, buildTapEffect));
}

// Order matters here: templates are already registered, services come first, the controller is
// activated after the interface exists, and the walk-through closes the build.
void buildDecorScene() {
    addCamera();
    // The DataManager is kept because its gem label can be set only once the top bar has been made
    // further down.
    DataManager* data = addModeSceneServices();
    addSceneCurtain(Zet::LoadingType::Decor);

    auto* house = engine::GameObject::create("House");
    auto* controllerObject = engine::GameObject::create("DecorManager");
    // Keeps DecorManager from starting while its room list, templates and title are still empty;
    // the object is switched on again near the end.
    controllerObject->setActive(false);
    auto* controller = controllerObject->addComponent<DecorManager>();
    // Rooms are added in index order, so the position in listRoom equals the index passed to
    // buildRoom, from 0 to 3.
    for (int i = 0; i < 4; ++i) controller->listRoom.push_back(buildRoom({roomName(i), i}, house->transform()));
    controller->decorCanvas = need(kDecorOptionPanelTemplate);
    controller->clickEff = need(kDecorTapEffectTemplate);

    engine::RectTransform* screen = kit::screen("Canvas");
    engine::RectTransform* top = kit::rect(screen, "TopBar", {0, 140});
    top->setAnchors({0, 1}, {1, 1});
    top->setAnchoredPosition({0, -70});
    engine::Text* title = kit::label(kit::rect(top, "Title", {400, 100}), "Bedroom", kit::text::title);
    controller->roomName = title;
    // Sits on the title's own object, and the controller holds both the text and its localized
    // label.
    controller->localize = title->gameObject()->addComponent<engine::LocalizedLabel>();
    engine::RectTransform* gems = kit::rect(top, "Gems", {220, 90}, {400, 0});
    kit::image(gems, palette::gold);
    data->gem = kit::label(gems, "0", kit::text::large);

    DecorCanvas* shop = addShop(screen);
    shop->saveNotice = addNotice(screen, *shop);
    engine::Handle<DecorCanvas> held(shop);
    // Goes through the shop's SaveNotice, while the notice's own Leave button calls Menu.
    kit::button(top, "Leave", "Home", {-400, 0})->onClick.add(top->gameObject(), [held] {
        if (held) held->SaveNotice();
    });
    engine::RectTransform* tools = kit::rect(screen, "Tools", {1000, 110}, {0, -180});
    tools->setAnchors({0.5f, 0}, {0.5f, 0});
    // The strip is 110 high and centred at 880, so it starts at 825, just above the shop's top at
    // 820.
    tools->setAnchoredPosition({0, 880});
    kit::button(tools, "Save", "Save", {300, 0})->onClick.add(tools->gameObject(), [] {
        if (EventManager* hub = EventManager::instance()) hub->Save();
    });
    kit::button(tools, "ClearAll", "Clear all", {-300, 0})->onClick.add(tools->gameObject(), [] {
        if (EventManager* hub = EventManager::instance()) hub->ClearAll();
    });
    // From here DecorManager can run: rooms, templates, title, gem label, shop and notice are all
    // in place.
    controllerObject->setActive(true);
    addDecorTutorial(screen);
}

}  // namespace scenes
