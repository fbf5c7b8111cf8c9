/*
 * Turns hub events into edits of the home's rooms, and saved layouts into props and back. On start
 * the manager subscribes its handlers, binds roomDatas to the store's room list, selects room 0
 * and then builds the props, in that order. One prop at a time is in hand as currentObject:
 * ChooseObject takes it out of its room's listObject, and PlacedObject puts it back or Clear
 * destroys it. listObjects spans the rooms, and Save writes a prop under a room when both lists
 * hold it; a placed prop that was picked up again is the exception.
 */
#include "_Scripts/System/DecorManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/OpenRoom.h"
#include "_Scripts/System/SceneLoading.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/i18n/localized_label.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/tilemap/grid.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec3Int;

namespace {

struct Statics {
    engine::Handle<DecorManager> instance;
};
Statics& statics() { return engine::Engine::current().perRun<Statics>(); }

constexpr const char* kRoomTitles[] = {"Bedroom", "Bathroom", "Living Room", "Dining Room"};

bool contains(const std::vector<engine::Handle<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& h) { return h.is(o); });
}

// Drops one entry only, which ChooseObject relies on after appending: [a, b] with a picked becomes
// [a, b, a] and then [b, a], while an unlisted prop is appended and taken straight out again.
void eraseFirst(std::vector<engine::Handle<GameObject>>& list, const GameObject* o) {
    auto it = std::find_if(list.begin(), list.end(), [o](const auto& h) { return h.is(o); });
    if (it != list.end()) list.erase(it);
}

void eraseAll(std::vector<engine::Handle<GameObject>>& list, const GameObject* o) {
    list.erase(std::remove_if(list.begin(), list.end(), [o](const auto& h) { return h.is(o); }), list.end());
}

// The index of a sprite in a catalogue list, -1 when it is not there.
int indexOf(const std::vector<engine::SpritePtr>& list, const engine::SpritePtr& sprite) {
    // A null sprite is not searched for, since it could match an empty catalogue slot instead of
    // giving -1.
    if (!sprite) return -1;
    auto it = std::find(list.begin(), list.end(), sprite);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

DecorManager* DecorManager::instance() { return statics().instance.get(); }

// Placed-prop texts are read and written with the invariant number format, so the process
// culture needs no change here.
void DecorManager::awake() { statics().instance = this; }

void DecorManager::start() {
    tut = engine::Prefs::hasKey("TutorialDecor");
    hub_ = EventManager::instance();
    if (hub_) {
        hub_->itemBtnClick.add(this, &DecorManager::InstantiateDecorOption);
        hub_->drag.add(this, &DecorManager::ChooseObject);
        hub_->drop.add(this, &DecorManager::Drop);
        hub_->rotate.add(this, &DecorManager::Rotate);
        hub_->clear.add(this, &DecorManager::Clear);
        hub_->clearAll.add(this, &DecorManager::ClearAll);
        hub_->place.add(this, &DecorManager::PlacedObject);
        hub_->changeRoom.add(this, &DecorManager::ChangeRoom);
        hub_->increaseProgress.add(this, &DecorManager::CleanTrash);
        hub_->save.add(this, &DecorManager::Save);
    }
    // This points at the store's own list, not a copy, so what Save changes here is what
    // WriterJSon writes. It must be set before Load, which does nothing without it.
    if (DataManager* data = DataManager::instance()) roomDatas = &data->roomDataList.roomData;
    RoomInit();
    Load();
    for (const auto& r : listRoom)
        if (r) r->RoomLoad();
}

// Uses the hub remembered in start, so the removals go to the hub that got the additions. A
// handler added there needs its counterpart here.
void DecorManager::onDestroy() {
    if (!hub_) return;
    hub_->itemBtnClick.remove(this, &DecorManager::InstantiateDecorOption);
    hub_->drag.remove(this, &DecorManager::ChooseObject);
    hub_->drop.remove(this, &DecorManager::Drop);
    hub_->rotate.remove(this, &DecorManager::Rotate);
    hub_->clear.remove(this, &DecorManager::Clear);
    hub_->clearAll.remove(this, &DecorManager::ClearAll);
    hub_->place.remove(this, &DecorManager::PlacedObject);
    hub_->changeRoom.remove(this, &DecorManager::ChangeRoom);
    hub_->increaseProgress.remove(this, &DecorManager::CleanTrash);
    hub_->save.remove(this, &DecorManager::Save);
}

void DecorManager::update() {
    if (!engine::Input::getMouseButtonDown(0) || !clickEff) return;
    const Vec3 at = DraggableObject::PointerWorldPoint() + Vec3{0, 0, 10};
    // The effect plays once; it does not outlive its second.
    engine::destroy(clickEff->instantiate(at, engine::Quat::identity()), 1.0f);
}

// Null both with nothing in hand and when the object in hand has no Props component, so callers
// need a single test.
Props* DecorManager::currentProp() const { return currentObject ? currentObject->getComponent<Props>() : nullptr; }

void DecorManager::RoomInit() {
    const int a = StoredOpenRoom();
    // Rooms above the stored number are switched off: with four rooms and a = 1, rooms 3 and 2.
    // The cast comes before the subtraction so that an empty list starts at -1, not at a huge
    // unsigned index.
    for (int i = static_cast<int>(listRoom.size()) - 1; i > a; --i)
        if (listRoom[i]) listRoom[i]->gameObject()->setActive(false);
    // Hides child 1 of a room's canvas; a missing room, canvas or child is passed over. It is
    // applied to the last open room and the one before it, so a = 2 affects rooms 1 and 2.
    auto hideSecondChild = [this](int r) {
        if (r >= static_cast<int>(listRoom.size()) || !listRoom[r] || !listRoom[r]->canvas) return;
        engine::Transform* panel = listRoom[r]->canvas->transform();
        if (panel->childCount() > 1) panel->getChild(1)->gameObject()->setActive(false);
    };
    if (a == 2) {
        hideSecondChild(1);
        hideSecondChild(2);
    } else if (a == 1) {
        hideSecondChild(0);
        hideSecondChild(1);
    } else if (a == 0 && !listRoom.empty() && listRoom[0] && listRoom[0]->canvas) {
        listRoom[0]->canvas->setActive(false);
    }
    // Called directly and not through the hub: room is set for the other handlers, and other
    // changeRoom listeners hear nothing.
    ChangeRoom(0);
}

void DecorManager::Load() {
    DataManager* data = DataManager::instance();
    if (!data || !roomDatas) return;
    // Room i pairs with layout i, so the shorter list sets the end.
    for (std::size_t i = 0; i < listRoom.size() && i < roomDatas->size(); ++i) {
        Room* r = listRoom[i].get();
        if (!r) continue;
        const DataManager::RoomData& layout = (*roomDatas)[i];
        data->LoadTilePaint(r, layout.Tile, layout.Paint);
        for (const auto& [pClass, texts] : layout.props)
            for (const std::string& text : texts) {
                // For example, 4+7+1+(2, 3, 0) yields id 4, sorting order 7, side 1 (mirrored) and
                // position (2, 3, 0). A text that does not parse costs only its own prop.
                const auto placed = DataManager::ParsePlacedProp(text);
                if (!placed) continue;
                LoadPropData(*r, pClass, placed->id, placed->sortingOrder, placed->side, placed->position.x,
                             placed->position.y, placed->position.z);
                engine::Log::info("name = " + Zet::enumName(pClass));
            }
    }
}

// Rebuilds one saved prop under the room's objectParent. Tile and Paint are refused because floor
// and wall are stored as indices in the layout, not as placed props.
void DecorManager::LoadPropData(Room& r, Zet::PropClass pClass, int id, int layer, int rotate, float x, float y, float z) {
    if (pClass != Zet::PropClass::Tile && pClass != Zet::PropClass::Paint) {
        DataManager* data = DataManager::instance();
        engine::TemplateRef source = data ? data->PropTemplate(pClass, id) : nullptr;
        if (!source) {
            engine::Log::warning(fmt::format("No {} prop with id {}: the saved prop is skipped", Zet::enumName(pClass), id));
        } else {
            GameObject* copy = source->instantiate(r.objectParent.get());
            auto* prop = copy->getComponent<Props>();
            copy->transform()->setPosition({x, y, z});
            if (prop) {
                // The renderer comes from the first child and has to be bound before the sorting
                // order can be applied to it.
                if (copy->transform()->childCount() > 0)
                    prop->sprite = copy->transform()->getChild(0)->gameObject()->getComponent<engine::SpriteRenderer>();
                if (prop->sprite) prop->sprite->setSortingOrder(layer);
            }
            // Both lists are needed, or the next Save would leave the prop out.
            listObjects.push_back(copy);
            r.listObject.push_back(copy);
            if (prop) prop->LoadRotate(rotate);
        }
    } else {
        engine::Log::warning(fmt::format("A saved prop under {} is skipped", Zet::enumName(pClass)));
    }
    save = true;
    r.RoomLoad();
}

void DecorManager::InstantiateDecorOption(Zet::PropClass pClass, int id) {
    save = false;
    // Whatever is still in hand gives way to the new choice, so two unplaced props never wait at
    // once.
    if (currentObject) {
        Forget(currentObject.get());
        engine::destroy(currentObject.get());
        currentObject = nullptr;
    }
    DataManager* data = DataManager::instance();
    if (!room || !data) return;
    if (pClass == Zet::PropClass::Tile || pClass == Zet::PropClass::Paint) {
        const auto& list = pClass == Zet::PropClass::Tile ? data->Tile : data->Paint;
        engine::TilePtr& tile = pClass == Zet::PropClass::Tile ? room->floorTile : room->wallTile;
        // An index outside the list clears the sprite, which Save then stores as -1.
        if (tile) tile->sprite = id >= 0 && id < static_cast<int>(list.size()) ? list[id] : nullptr;
    } else if (engine::TemplateRef source = data->PropTemplate(pClass, id)) {
        Vec3Int cell{};
        // A zero cell stands for none remembered. Drop fills curPos, so swapping one unplaced shop
        // prop for another puts the new one where the last was dropped. Otherwise the first spawn
        // uses TutorialCell if the TutorialDecor key exists, and later ones use cell zero.
        if (curPos != Vec3Int{}) {
            cell = curPos;
        } else if (tut) {
            cell = TutorialCell;
            tut = false;
            engine::Log::info("========");
        }
        const Vec3 at = room->floorGrid ? room->floorGrid->getCellCenterWorld(cell) : Vec3{};
        GameObject* copy = source->instantiate(at, engine::Quat::identity(), room->objectParent.get());
        auto* prop = copy->getComponent<Props>();
        if (prop) {
            if (copy->transform()->childCount() > 0)
                prop->sprite = copy->transform()->getChild(0)->gameObject()->getComponent<engine::SpriteRenderer>();
            // A wall prop goes by world position, not by floor cell, so the last wall drop
            // overrides the spot computed above; zero again means none.
            if (prop->placeType == Zet::PlaceType::Wall && wallcurPos != Vec3{}) copy->transform()->setPosition(wallcurPos);
        }
        // The copy stays out of listObjects until PlacedObject adds it.
        ChooseObject(copy);
        room->DisableCanvas(nullptr);
    } else {
        engine::Log::warning(fmt::format("The shop sent {} {}, which has no prop", Zet::enumName(pClass), id));
    }
    room->RoomLoad();
}

void DecorManager::ChooseObject(GameObject* obj) {
    if (Props* previous = currentProp(); previous && previous->gameObject() != obj) previous->setEditing(false);
    currentObject = obj;
    if (!obj) return;
    listObjects.push_back(obj);
    eraseFirst(listObjects, obj);
    auto* prop = obj->getComponent<Props>();
    // A placed prop picked up again is saved as it stood until it is placed.
    if (prop && room && contains(room->listObject, obj)) prop->rememberPose();
    // Removal must follow the pose check above, which looks in this list. It also protects the
    // pose: a second drag of the same prop finds it unlisted and does not overwrite what was
    // remembered.
    if (room) eraseAll(room->listObject, obj);
    // Made only for a prop that has no canvas, so repeated picks do not stack copies.
    if (prop && !prop->canvas && decorCanvas) prop->canvas = decorCanvas->instantiate(obj->transform());
    // The other props stay disabled during the edit until EnableAll runs, so a path that ends
    // editing has to call it.
    for (const auto& other : listObjects)
        if (other && other.get() != obj)
            if (auto* p = other->getComponent<Props>()) {
                p->setEditing(false);
                p->Disable();
            }
    if (prop) prop->setEditing(true);
    save = false;
}

// Remembers the drop spot for the next shop prop, as a world position for walls and a cell for
// floors; the prop stays in hand.
void DecorManager::Drop() {
    Props* prop = currentProp();
    if (!prop) return;
    if (prop->placeType == Zet::PlaceType::Wall) wallcurPos = currentObject->transform()->position();
    else if (room && room->floorGrid) curPos = room->floorGrid->worldToCell(currentObject->transform()->position());
}

void DecorManager::Rotate() {
    if (Props* prop = currentProp()) prop->Rotate();
}

void DecorManager::PlacedObject() {
    Props* prop = currentProp();
    if (!prop) return;
    // A refused placement leaves the prop in hand and the lists unchanged.
    if (!prop->canPlace) {
        engine::Log::info("Cant Place");
        return;
    }
    GameObject* obj = currentObject.get();
    // A picked-up prop is still listed while a shop copy is not; a double entry would make Save
    // write the prop twice.
    if (!contains(listObjects, obj)) listObjects.push_back(obj);
    if (room) room->listObject.push_back(obj);
    // With the pose forgotten and the prop back in its room's list, Save takes its live position.
    prop->forgetPose();
    currentObject = nullptr;
    // Reset so that the next shop prop does not start on top of the one just placed.
    curPos = {};
    wallcurPos = {};
    EnableAll();
}

void DecorManager::Clear() {
    // Handles of destroyed objects are purged even when nothing is in hand.
    listObjects.erase(std::remove_if(listObjects.begin(), listObjects.end(), [](const auto& h) { return !h; }),
                      listObjects.end());
    if (!currentObject) return;
    // The room's listObject needs no change here, as ChooseObject has already taken the prop out.
    Forget(currentObject.get());
    engine::destroy(currentObject.get());
    currentObject = nullptr;
    EnableAll();
}

void DecorManager::ClearAll() {
    save = false;
    if (!room) return;
    // A shop copy not yet placed is missing from listObjects, so the loop below would pass it by.
    if (currentObject && InRoom(*room, currentObject.get())) {
        engine::destroy(currentObject.get());
        currentObject = nullptr;
    }
    // Walks a copy of the list because eraseAll shortens the real one during the loop.
    for (const auto& object : std::vector(listObjects))
        if (object && InRoom(*room, object.get())) {
            eraseAll(listObjects, object.get());
            engine::destroy(object.get());
        }
    room->listObject.clear();
    EnableAll();
    room->RoomLoad();
}

void DecorManager::CleanTrash() {
    if (room) room->SetClean();
}

void DecorManager::Save() {
    Game::AdsHelper::ShowInterstitial("Decor_ViewGameplay_BtnSave");
    save = true;
    DataManager* data = DataManager::instance();
    if (data && roomDatas) {
        Props* picked = currentProp();
        for (std::size_t i = 0; i < listRoom.size() && i < roomDatas->size(); ++i) {
            Room* r = listRoom[i].get();
            if (!r) continue;
            DataManager::RoomData& layout = (*roomDatas)[i];
            // Emptied first so that a second save replaces the texts and does not add to them; the
            // class keys stay.
            for (auto& [pClass, texts] : layout.props) texts.clear();
            auto write = [&](const Props& prop, const DataManager::PlacedProp& placed) {
                // A class the room's layout lacks gets its list, so no prop is dropped.
                layout.props[prop.pClass].push_back(DataManager::FormatPlacedProp(placed));
                for (const std::string& text : layout.props[Zet::PropClass::Table])
                    engine::Log::info(r->gameObject()->name() + " " + text);
            };
            for (const auto& object : listObjects) {
                // Membership in listObject decides the room, so the prop in hand is skipped here.
                if (!object || !contains(r->listObject, object.get())) continue;
                auto* prop = object->getComponent<Props>();
                if (!prop) continue;
                write(*prop, {prop->id, prop->sprite ? prop->sprite->sortingOrder() : 0, prop->side,
                              object->transform()->position()});
            }
            // A placed prop still in hand is saved at the pose it had when picked up, so an
            // unfinished move is not kept. A shop copy has no such pose and is not saved.
            if (picked && picked->pickedPose() && InRoom(*r, picked->gameObject())) {
                const auto& pose = *picked->pickedPose();
                write(*picked, {picked->id, pose.sortingOrder, pose.side, pose.position});
            }
            // Sprites become catalogue indices again for LoadTilePaint: the third entry of Paint
            // is stored as 2, and a missing tile or unknown sprite as -1.
            layout.Paint = r->wallTile ? indexOf(data->Paint, r->wallTile->sprite) : -1;
            layout.Tile = r->floorTile ? indexOf(data->Tile, r->floorTile->sprite) : -1;
        }
    }
    if (Zet::SceneLoading* loading = Zet::SceneLoading::instance())
        loading->StartLoading(static_cast<int>(Zet::LoadingType::Main));
    if (data) data->WriterJSon();
}

void DecorManager::ChangeRoom(int id) {
    engine::Log::info(std::to_string(id));
    if (id >= 0 && id < 4 && localize) localize->setTerm(kRoomTitles[id]);
    if (id < 0 || id >= static_cast<int>(listRoom.size()) || !listRoom[id]) {
        engine::Log::warning(fmt::format("There is no room {}", id));
        return;
    }
    // The remembered cell came from a drop in the previous room and must not steer a spawn in this
    // one.
    curPos = {};
    room = listRoom[id];
    for (const auto& r : listRoom)
        if (r && r != room) r->DisableRoom();
    room->EnableRoom();
}

void DecorManager::EnableAll() {
    for (const auto& object : listObjects)
        if (object)
            if (auto* p = object->getComponent<Props>()) p->Enable();
}

// Touches listObjects only; destroying the object and resetting currentObject are left to the
// caller.
void DecorManager::Forget(GameObject* object) { eraseAll(listObjects, object); }

// Tests the parent chain and not listObject, so it also holds for a prop in hand, which has left
// that list but keeps its parent.
bool DecorManager::InRoom(const Room& r, GameObject* object) const {
    return object && r.objectParent && object->transform()->isChildOf(r.objectParent.get());
}
