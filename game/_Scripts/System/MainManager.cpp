/*
 * Builds the house at scene start from the saved layouts, then decides which rooms and walls are
 * visible. start() copies the layouts and runs Init(), which goes through LoadResource(), Load()
 * and InstantiateObject() before ChangeRoom() shows the stored room, so the props exist before any
 * reveal. Rooms, layouts and wall rules are tied together by the position in listRooms, so
 * reordering that list changes all three. A reveal ends by raising floorCheck, which comes back to
 * ChooseRoom() and sets the walls for the new room.
 */
#include "_Scripts/System/MainManager.h"

#include <algorithm>
#include <string>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterHelper.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/HomeSorting.h"
#include "_Scripts/System/ItemRoom.h"
#include "_Scripts/System/MainCharacter.h"
#include "_Scripts/System/MainSceneCamera.h"
#include "_Scripts/System/OpenRoom.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_modifier.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/tilemap/grid.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {

struct HouseStatics {
    engine::Handle<MainManager> instance;
};

// The record is kept by the current engine and not in a plain global, so it is fetched through
// this function at each use.
HouseStatics& statics() { return engine::Engine::current().perRun<HouseStatics>(); }

constexpr int kPropLayer = 3;

// A class listed here gets a wall grid as parent where its rotation names one, the wall sorting
// base and no nav modifier.
bool isWallClass(Zet::PropClass c) {
    return c == Zet::PropClass::Window || c == Zet::PropClass::WallShelve || c == Zet::PropClass::WallHanging;
}

// wallGrid holds the grid inside a wall; the wall itself is that grid's parent. Wall props are
// children of the grid, so switching the parent object hides the wall together with what hangs on
// it. A null room, an entry out of range or a missing grid or parent gives null, which showWall()
// ignores.
engine::GameObject* wallObject(Room* room, int entry) {
    if (!room || entry < 0 || entry >= static_cast<int>(room->wallGrid.size())) return nullptr;
    engine::Grid* grid = room->wallGrid[static_cast<std::size_t>(entry)].get();
    engine::Transform* parent = grid ? grid->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

void showWall(Room* room, int entry, bool shown) {
    if (engine::GameObject* wall = wallObject(room, entry)) wall->setActive(shown);
}

}  // namespace

MainManager* MainManager::instance() { return statics().instance.get(); }

// Placed-prop texts are read with the invariant number format, so the process culture needs no
// change here.
void MainManager::awake() { statics().instance = this; }

// The reveal's effect callback captures a bare this, so the sequence must not outlive the manager.
void MainManager::onDestroy() { _reveal.kill(); }

void MainManager::start() {
    if (EventManager* hub = EventManager::instance()) hub->floorCheck.add(this, &MainManager::ChooseRoom);
    // This has to come before Init(), because Load() reads the copy in roomDatas and not the data
    // store.
    if (DataManager* data = DataManager::instance()) roomDatas = data->roomDataList.roomData;
    Init();
    if (character && character->character) character->character->Load(0);
}

void MainManager::Init() {
    // The loop starts at 1, so room 0 gets no CheckClean() call.
    for (std::size_t i = 1; i < listRooms.size(); ++i)
        if (listRooms[i]) listRooms[i]->CheckClean();
    LoadResource();
    ChangeRoom(StoredOpenRoom());
}

// The order matters: InstantiateObject() looks props up in propDictionary, and the nav mesh build
// is started after Load() so that the floor props with their nav modifiers are already in place.
void MainManager::LoadResource() {
    if (DataManager* data = DataManager::instance()) propDictionary = data->propDictionary;
    Load();
    if (Surface2D) Surface2D->buildNavMeshAsync();
    if (character && character->agent) character->agent->setEnabled(true);
}

void MainManager::Load() {
    DataManager* data = DataManager::instance();
    // Room i takes layout i, and the shorter list ends the loop, so rooms without a saved layout
    // stay as the scene has them.
    for (std::size_t i = 0; i < listRooms.size() && i < roomDatas.size(); ++i) {
        Room* room = listRooms[i].get();
        if (!room) continue;
        const DataManager::RoomData& layout = roomDatas[i];
        if (data) data->LoadTilePaint(room, layout.Tile, layout.Paint);
        for (const auto& [pClass, texts] : layout.props) {
            for (const std::string& text : texts) {
                auto placed = DataManager::ParsePlacedProp(text);
                // An unreadable text costs only its own prop; the rest of the class is still
                // placed.
                if (!placed) continue;
                InstantiateObject(room, static_cast<int>(pClass), placed->id, placed->sortingOrder, placed->side,
                                  placed->position.x, placed->position.y, placed->position.z);
            }
        }
    }
}

// rotate runs from 0 to 3 and carries two facts: 1 and 3 mirror the picture, 2 and 3 use the back
// picture. So 3 is the back picture mirrored. For a wall class, 0 and 1 also select the wall.
void MainManager::InstantiateObject(Room* room, int pClass, int id, int layer, int rotate, float x, float y, float z) {
    const auto propClass = static_cast<Zet::PropClass>(pClass);
    const std::string name = Zet::enumName(propClass) + "-" + std::to_string(id);
    auto list = propDictionary.find(propClass);
    // The id is an index into the list of its class. A class without a list, an index out of range
    // and an empty slot are all logged and skipped before any object is created.
    if (list == propDictionary.end() || id < 0 || id >= static_cast<int>(list->second.size()) || !list->second[static_cast<std::size_t>(id)]) {
        engine::Log::warning("Skipped the saved prop " + name + ": no such prop in its class");
        return;
    }
    const Props* prop = list->second[static_cast<std::size_t>(id)];
    const bool wall = isWallClass(propClass);

    int wallEntry = -1;
    // The wall index is the reverse of the rotation: rotate 0 hangs on wall 1, rotate 1 on wall 0.
    // Other rotations leave -1, which leads to the floor grid below.
    if (wall && (rotate == 0 || rotate == 1)) wallEntry = rotate == 0 ? 1 : 0;
    // A table item hides with the wall it stands against: left of the room's x is wall 0.
    if (propClass == Zet::PropClass::TableItem) wallEntry = x < room->transform()->position().x ? 0 : 1;
    engine::Transform* parent = nullptr;
    // Without a usable wall grid the prop falls back to the floor grid; if that is missing too,
    // the parent stays null.
    if (wallEntry >= 0 && wallEntry < static_cast<int>(room->wallGrid.size()) && room->wallGrid[static_cast<std::size_t>(wallEntry)])
        parent = room->wallGrid[static_cast<std::size_t>(wallEntry)]->transform();
    else if (room->floorGrid)
        parent = room->floorGrid->transform();

    engine::GameObject* object = engine::GameObject::create(name);
    object->transform()->setParent(parent, false);
    const bool back = rotate == 2 || rotate == 3;
    engine::SpritePtr sprite = prop->spr;
    // A back rotation without a second picture keeps the front one.
    if (back && prop->renderers.size() > 1 && prop->renderers[1]) sprite = prop->renderers[1];
    object->transform()->setLocalScale({rotate == 1 || rotate == 3 ? -1.0f : 1.0f, 1, 1});
    // The saved coordinates are scene positions, not offsets from the grid, so they are set with
    // setPosition() after the parent is known.
    object->transform()->setPosition({x, y, z});
    auto* renderer = object->addComponent<engine::SpriteRenderer>();
    renderer->setSprite(sprite);
    // The saved layer is relative: the base for this room and for wall or floor is added to it.
    renderer->setSortingOrder(layer + home_sorting::rebuiltPropBase(RoomIndex(room), wall));
    object->addComponent<engine::PolygonCollider2D>();
    auto* item = object->addComponent<ItemRoom>();
    item->pClass = propClass;
    item->flip = rotate;
    // Table items count as non-wall here even though they are parented to a wall grid, so they get
    // the modifier as well.
    if (!wall) object->addComponent<engine::NavModifier>()->setArea(1);
    object->setLayer(kPropLayer);
}

int MainManager::RoomIndex(const Room* room) const {
    if (!room) return -1;
    for (std::size_t i = 0; i < listRooms.size(); ++i)
        if (listRooms[i].get() == room) return static_cast<int>(i);
    return -1;
}

void MainManager::ChangeRoom(int id) {
    if (id < 0 || id >= static_cast<int>(listRooms.size())) return;
    // Hides room id and those after it, then shows id again. Earlier rooms are not touched: with
    // id 2 of four rooms, 3 and 2 go off, 2 comes back, and 0 and 1 stay as they were.
    for (int i = static_cast<int>(listRooms.size()) - 1; i >= id; --i)
        if (listRooms[static_cast<std::size_t>(i)]) listRooms[static_cast<std::size_t>(i)]->gameObject()->setActive(false);
    Room* room = listRooms[static_cast<std::size_t>(id)].get();
    if (!room) return;
    room->gameObject()->setActive(true);
    // The flag is deleted only in the reveal's last callback, so a reveal cut short by leaving the
    // scene plays again when Init() next runs.
    if (engine::Prefs::getInt("Start Building") == 1) Reveal(id);
}

// Takes about two seconds: a one second camera move, the effect, a one second wait, then the room
// at full size. ChangeRoom() has already checked id and the room, which are used here without a
// test.
void MainManager::Reveal(int id) {
    Room* room = listRooms[static_cast<std::size_t>(id)].get();
    // The room is active but scaled to nothing, so it stays unseen until the last callback
    // restores the scale.
    room->transform()->setLocalScale({0, 0, 0});
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 roomAt = room->transform()->position();
    const engine::Vec3 cameraAt = camera->transform()->position();
    // The callbacks run later, so they hold a handle they can test instead of the bare room
    // pointer.
    engine::Handle<Room> target = room;
    _reveal.kill();
    _reveal = engine::tweens::sequence();
    _reveal.append(engine::tweens::move(camera->transform(), {roomAt.x, roomAt.y, cameraAt.z}, 1))
        .appendCallback([this, target] {
            if (!target || !effect) return;
            effect->instantiate(target->transform()->position() + engine::Vec3{0, 3, 0}, engine::Quat::identity(),
                                target->transform()->parent());
        })
        .appendInterval(1)
        .appendCallback([id, target] {
            if (target) target->transform()->setLocalScale({1, 1, 1});
            // This reaches ChooseRoom() with the new room's id, and other floorCheck listeners
            // too.
            if (EventManager* hub = EventManager::instance()) hub->floorCheck.raise(id);
            engine::Prefs::deleteKey("Start Building");
        });
    _reveal.setTarget(this);
}

void MainManager::ChooseRoom(int id) {
    auto room = [this](std::size_t i) { return i < listRooms.size() ? listRooms[i].get() : nullptr; };
    // Cases 0 to 2 first bring back every wall, so what an earlier room had hidden does not stay
    // hidden.
    auto showAll = [&] {
        for (std::size_t i = 0; i < listRooms.size(); ++i) {
            showWall(room(i), 0, true);
            showWall(room(i), 1, true);
        }
    };
    switch (id) {
        case 0:
            showAll();
            break;
        case 1:
            showAll();
            showWall(room(0), 1, false);
            break;
        case 2:
            showAll();
            showWall(room(0), 0, false);
            break;
        case 3:
            // The bound leaves out the last room, whose walls keep their state. With four rooms,
            // room 0 loses both walls, room 1 keeps only wall 1 and room 2 only wall 0.
            for (std::size_t i = 0; i + 1 < listRooms.size(); ++i) {
                showWall(room(i), 0, false);
                showWall(room(i), 1, false);
            }
            showWall(room(1), 1, true);
            showWall(room(2), 0, true);
            break;
        default:
            break;
    }
}

// Slots count from 0, so the count must exceed id: with two outfits and id 4, three are added,
// giving slots 0 to 4.
void MainManager::SetCurrentDressModel(int id) {
    while (Game::CharacterHelper::GetCount() <= id) Game::CharacterHelper::Add();
    engine::Log::info(std::to_string(id));
    Game::CharacterHelper::SetCurrent(id);
}
