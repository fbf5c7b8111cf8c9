/*
 * Builds the home scene in one pass: camera, services and curtain, then the house with its four
 * rooms, the walkable area, the avatar, the visitors and at last the screen interface. The parts
 * are joined by pointers and handles, so an object must exist before the ones that refer to it.
 * The house object stays inactive while its MainManager is filled and is switched on near the end.
 */
#include "scenes/home_scene.h"

#include <memory>
#include <string>

#include "_Scriptable/ModeDecorData.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/NPC/NpcManager.h"
#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/DialogueMissionManager.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/FloorCheck.h"
#include "_Scripts/System/MainCharacter.h"
#include "_Scripts/System/MainManager.h"
#include "_Scripts/System/MainSceneCamera.h"
#include "_Scripts/System/OpenRoomBtn.h"
#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/System/VFXControl.h"
#include "_Scripts/UI/MenuCanvas.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_modifier.h"
#include "engine/nav/nav_surface.h"
#include "engine/path/path_curve.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "scenes/home_calendar.h"
#include "scenes/home_claim.h"
#include "scenes/home_layout.h"
#include "scenes/home_missions.h"
#include "scenes/home_templates.h"
#include "scenes/home_visitors.h"
#include "scenes/curtain_template.h"
#include "scenes/home_tutorial.h"
#include "scenes/kit/kit.h"
#include "scenes/mode_scene.h"
#include "scenes/prop_templates.h"
#include "scenes/room_builder.h"

namespace scenes {

namespace {

// Floor colliders use this layer and the open-room buttons the next one, which lets a query tell
// them apart.
constexpr int kFloorLayer = 3;
namespace palette = kit::palette;

// The template must be registered before the scene is built: buildHomeScene calls through the
// avatar's result without testing it.
engine::TemplateRef need(std::string_view name) { return engine::Template::find(std::string(name)); }

MainSceneCamera* addCamera() {
    auto* background = engine::GameObject::create("Background");
    // The house above, the row of finished rooms below it.
    background->transform()->setPosition({21, -5, 5});
    auto* picture = background->addComponent<engine::SpriteRenderer>();
    // At 100 pixels per unit this is 64 by 36 world units; centred on {21, -5} it covers x from
    // -11 to 53 and y from -23 to 13.
    picture->setSprite(engine::Sprite::create(nullptr, {0, 0, 6400, 3600}, {0.5f, 0.5f}, 100));
    picture->setColor({0.85f, 0.92f, 0.8f, 1});
    picture->setSortingOrder(-1000);

    auto* object = engine::GameObject::create("Main Camera");
    object->setTag("MainCamera");
    object->transform()->setPosition({0, 2, -10});
    auto* camera = object->addComponent<engine::Camera>();
    camera->setOrthographic(true);
    // Half the visible height in world units: centred on y = 2, the view runs from -5 to 9. The
    // starting 7 lies inside the 4 to 9 zoom range set below.
    camera->setOrthographicSize(7);
    // Presses skip the "Ignore Raycast" layer, where the walkable area lies under everything.
    object->addComponent<engine::Physics2DRaycaster>()->setEventMask(engine::Physics2D::kDefaultRaycastLayers);
    auto* home = object->addComponent<MainSceneCamera>();
    home->cam = camera;
    home->backgroundRen = picture;
    home->zoomOutMin = 4;
    home->zoomOutMax = 9;
    return home;
}

// The button of room `id` on the map, above the room.
void addRoomButton(Room& room, int id) {
    auto* go = engine::GameObject::create("OpenRoom" + std::to_string(id));
    // The button is not a child of the room; it copies the room's position once. Its z is 1 less
    // than the room's, nearer the camera at z = -10, while the floor collider lies 1 behind.
    go->transform()->setPosition(room.transform()->position() + engine::Vec3{0, 2, -1});
    go->setLayer(kFloorLayer + 1);
    auto* picture = go->addComponent<engine::SpriteRenderer>();
    picture->setSprite(engine::Sprite::create(nullptr, {0, 0, 150, 150}, {0.5f, 0.5f}, 100));
    picture->setColor(palette::gold);
    picture->setSortingOrder(4000);
    go->addComponent<engine::BoxCollider2D>()->setSize({1.5f, 1.5f});
    go->addComponent<OpenRoomBtn>()->roomid = id;
}

void addRoster(engine::RectTransform* screen, engine::Transform* parent, std::vector<engine::Handle<engine::PathCurve>> paths) {
    engine::RectTransform* panel = kit::panel(screen, {900, 260}, palette::panel, {0, -380});
    panel->gameObject()->setName("CharacterPanel");
    auto* roster = panel->gameObject()->addComponent<NpcManager>();
    roster->btn_Character = panel->gameObject()->addComponent<engine::Animator>();
    roster->npcPrefab = need(kRosterCharacterTemplate);
    roster->btnPrefab = need(kRosterButtonTemplate);
    roster->parent = parent;
    roster->path = std::move(paths);
    engine::RectTransform* grid = kit::rect(panel, "Grid", {640, 220}, {-100, 0});
    roster->content = grid->gameObject()->addComponent<engine::GridLayoutGroup>();
    // AddNewNpc and removeBtn get no listener here; NpcManager is handed the buttons themselves.
    roster->AddNewNpc = kit::button(panel, "AddNpc", "+", {360, 40});
    engine::RectTransform* badge = kit::rect(roster->AddNewNpc->transform(), "AdBadge", kit::size::icon, {70, 40});
    kit::image(badge, palette::gold);
    // The badge is created after kit::button has finished, so it has to be moved to be sure of
    // being the button's first child.
    badge->transform()->setSiblingIndex(0);
    roster->removeBtn = kit::button(panel, "Remove", "Remove", {360, -70});
}

void addMenu(engine::RectTransform* screen, DataManager* data) {
    auto* menu = screen->gameObject()->addComponent<MenuCanvas>();
    menu->data = data;
    engine::RectTransform* bg = kit::fill(screen, "Dim");
    menu->bg = kit::image(bg, {0, 0, 0, 0});
    bg->gameObject()->setActive(false);
    engine::RectTransform* settings = kit::panel(screen, {700, 500}, palette::dialog);
    settings->gameObject()->setName("Settings");
    settings->setLocalScale({0, 0, 0});
    menu->popUp = settings;
    engine::Handle<MenuCanvas> held(menu);
    kit::button(settings, "Close", "Close", {0, -150})->onClick.add(settings->gameObject(), [held] {
        if (held) held->CloseSetting();
    });
    engine::RectTransform* bar = kit::rect(screen, "MenuBar", {0, 140});
    // Anchored to both top corners, so a width of 0 means the full width of the screen. With a
    // height of 140 and a centre 70 below the edge, the bar's top is flush with the screen's.
    bar->setAnchors({0, 1}, {1, 1});
    bar->setAnchoredPosition({0, -70});
    kit::button(bar, "Settings", "Settings", {-400, 0})->onClick.add(bar->gameObject(), [held] {
        if (held) held->OpenSetting();
    });
    engine::Button* decor = kit::button(bar, "Decor", "Decorate", {400, 0});
    // The loader is looked up at press time and not while building; a press without one does
    // nothing.
    decor->onClick.add(bar->gameObject(), [] {
        if (Zet::SceneLoading* loading = Zet::SceneLoading::instance()) loading->StartLoading(static_cast<int>(Zet::LoadingType::Decor));
    });
    engine::RectTransform* decorNotice = kit::rect(decor->transform(), "Notice", {40, 40}, {90, 40});
    kit::image(decorNotice, palette::accent);
    menu->newDecorNotice = decorNotice->gameObject();
    engine::RectTransform* dressNotice = kit::rect(bar, "DressNotice", {40, 40}, {0, 40});
    kit::image(dressNotice, palette::accent);
    menu->newDressNotice = dressNotice->gameObject();
}

}  // namespace

void addFloorCollider(Room& room, int id) {
    // Placement markers are switched off for this scene; null entries are skipped.
    for (const auto& markers : room.placement)
        if (markers) markers->setActive(false);
    auto* floor = engine::GameObject::create("FloorCollider");
    floor->transform()->setParent(room.transform(), false);
    floor->transform()->setLocalPosition({0, 0, 1});
    floor->setLayer(kFloorLayer);
    auto* box = floor->addComponent<engine::BoxCollider2D>();
    const engine::Vec2 size{kFloorColumns * kCellWidth, kFloorRows * kCellHeight};
    box->setSize(size);
    // Lifts the box by half its height, so it reaches from the room's origin upwards: a floor 6
    // high would span 0 to 6.
    box->setOffset({0, size.y / 2});
    floor->addComponent<FloorCheck>()->id = id;
}

}  // namespace scenes

namespace scenes {

void buildHomeScene() {
    MainSceneCamera* camera = addCamera();
    DataManager* data = addModeSceneServices();
    addSceneCurtain(Zet::LoadingType::Main);

    auto* houseObject = engine::GameObject::create("House");
    houseObject->setActive(false);
    auto* house = houseObject->addComponent<MainManager>();
    house->effect = need(kRevealEffectTemplate);
    // The counter is at once the room's id, its floor collider's id and its place in listRooms, so
    // the three must stay in step. Room 0 gets no open button.
    for (int i = 0; i < 4; ++i) {
        Room* room = buildRoom({roomName(i), i}, houseObject->transform());
        addFloorCollider(*room, i);
        house->listRooms.push_back(room);
        if (i > 0) addRoomButton(*room, i);
    }

    // The walkable area: the four floors and the street in front of them.
    const HouseLayout& layout = houseLayout();
    auto* walkable = engine::GameObject::create("Walkable");
    // Only the nav mesh reads it: a press on a character standing on it must reach the character.
    walkable->setLayer(engine::LayerMask::nameToLayer("Ignore Raycast"));
    walkable->transform()->setPosition({layout.walkableCenter.x, layout.walkableCenter.y, 0});
    walkable->addComponent<engine::BoxCollider2D>()->setSize(layout.walkableSize);
    walkable->addComponent<engine::NavModifier>();
    auto* surface = engine::GameObject::create("NavSurface")->addComponent<engine::NavSurface2D>();
    house->Surface2D = surface;

    engine::GameObject* avatar = need(kAvatarTemplate)->instantiate(house->listRooms[0]->transform());
    avatar->transform()->setLocalPosition({0, 1.5f, 0});
    auto* avatarComponent = avatar->getComponent<MainCharacter>();
    avatarComponent->room = house->listRooms[0];
    // The agent starts disabled; this function hands the nav surface to the house but does not
    // build its mesh or turn the agent on.
    avatarComponent->agent->setEnabled(false);
    house->character = avatarComponent;
    camera->character = avatarComponent;

    auto* visitors = engine::GameObject::create("Visitors");
    std::vector<engine::Handle<engine::PathCurve>> rosterPaths = addVisitors(layout, visitors->transform());

    engine::RectTransform* screen = kit::screen("Canvas");
    // The paths are moved out, so rosterPaths must not be used below this call.
    addRoster(screen, visitors->transform(), std::move(rosterPaths));
    DialogueMissionManager* missions = addMissionDialogue(screen);
    // Records that fail to load are skipped, so levelDatas keeps the layout's order but not its
    // indices: if the second of three is absent, the third becomes entry 1.
    for (const HouseMission& plan : layout.missions)
        if (auto level = engine::Resources::load<ModeLevelData>(plan.level)) missions->levelDatas.push_back(std::move(level));
    addMenu(screen, data);

    auto* effects = engine::GameObject::create("VFXControl")->addComponent<VFXControl>();
    effects->clickEff = need(kClickEffectTemplate);
    effects->placeEff = need(kPlaceEffectTemplate);
    // The gems of a win fly home to the badge; the daily draws' claims use the same effect.
    addHomeClaimEffect(screen);
    // Must follow the claim effect: no effect is passed, so addDailyDraws searches the scene for
    // the one just made.
    addDailyDraws(screen, houseObject->transform());

    // By now the house has its rooms, nav surface, avatar and reveal effect, and the gift hangs
    // under it. Switching it on earlier would wake MainManager with some of these unset.
    houseObject->setActive(true);
    addHomeTutorial(screen);
}

}  // namespace scenes
