/*
 * Switches a room between its full view and a dimmed floor, keeps its cleaned state in the
 * settings and writes its props there as text. Waking restores the clean flag and refreshes the
 * tile maps; starting joins the hub, whose events then hide or show the panel. Enabling and
 * disabling cover the same maps, markers, props and trash, but on enabling the clean flag decides
 * whether the trash returns. The home scene's pair of calls toggles the parents of the grids
 * instead.
 */
#include "_Scripts/DecorGameplay/Room.h"

#include <algorithm>

#include <fmt/format.h>

#include "_Scripts/DecorGameplay/DecorTutorial.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/System/DecorManager.h"
#include "_Scripts/System/DraggableObject.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/tilemap.h"

using engine::Prefs;

namespace {

constexpr engine::Color kDark{0.25f, 0.25f, 0.25f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

void setActive(engine::GameObject* o, bool active) {
    if (o) o->setActive(active);
}

// Toggles the parent along with the map, because a map under an inactive parent would stay hidden
// even when active itself.
void setMapActive(engine::Tilemap* map, bool active) {
    if (!map) return;
    map->gameObject()->setActive(active);
    if (engine::Transform* parent = map->transform()->parent()) parent->gameObject()->setActive(active);
}

}  // namespace

std::string Room::TrashKey() const { return gameObject()->name() + "trash"; }

void Room::awake() {
    // A room cleaned in an earlier visit stays clean.
    if (Prefs::getInt(TrashKey()) == 1) clean = true;
    RoomLoad();
}

void Room::start() {
    hub_ = EventManager::instance();
    if (!hub_) return;
    hub_->drag.add(this, &Room::DisableCanvas);
    hub_->offCanvas.add(this, &Room::EnableCanvas);
}

void Room::onDestroy() {
    if (!hub_) return;
    hub_->drag.remove(this, &Room::DisableCanvas);
    hub_->offCanvas.remove(this, &Room::EnableCanvas);
}

void Room::RoomLoad() {
    if (FloorRender) FloorRender->refreshAllTiles();
    for (const auto& map : wallRender)
        if (map) map->refreshAllTiles();
}

// The base floor map stays active and is tinted dark, so a disabled room still shows its floor
// outline.
void Room::DisableRoom() {
    for (const auto& map : wallRender) setMapActive(map.get(), false);
    if (floorBase) floorBase->setColor(kDark);
    if (FloorRender) FloorRender->gameObject()->setActive(false);
    for (const auto& o : placement) setActive(o.get(), false);
    if (objectParent) objectParent->gameObject()->setActive(false);
    setActive(trash.get(), false);
}

void Room::EnableRoom() {
    for (const auto& map : wallRender) {
        setMapActive(map.get(), true);
        if (map) map->setColor(kWhite);
    }
    for (const auto& o : placement) setActive(o.get(), true);
    if (FloorRender) FloorRender->gameObject()->setActive(true);
    if (floorBase) floorBase->setColor(kWhite);
    if (objectParent) objectParent->gameObject()->setActive(true);
    // Comes through the flag rather than a plain activation, so the trash of a cleaned room stays
    // hidden when the room is shown again.
    CheckClean();
}

void Room::CheckClean() {
    if (trash) trash->setActive(!clean);
}

// The early return also covers a room restored as clean on waking, so the tutorial step is not run
// again on later visits. The flag has to change before CheckClean, which reads it.
void Room::SetClean() {
    if (clean) return;
    clean = true;
    Prefs::setInt(TrashKey(), 1);
    CheckClean();
    // A cleaned room ends the decoration walk-through: everything unlocks and the stage goes up.
    if (DecorTutorial* tutorial = DecorTutorial::instance()) tutorial->Tutorial_1_Done();
}

void Room::DisableCanvas(engine::GameObject*) { setActive(canvas.get(), false); }

void Room::EnableCanvas() {
    if (Prefs::getInt("Open Room") > 0) setActive(canvas.get(), true);
}

std::vector<engine::Vec3Int> Room::GetAllPositionsInBounds(engine::BoundsInt box) {
    return DraggableObject::GetAllPositionsInBounds(box);
}

// Acts on the grids' parents and leaves each grid's own active state alone; a grid without a
// parent is skipped.
void Room::SetGridsActive(bool active) {
    for (const auto& g : wallGrid)
        if (g && g->transform()->parent()) g->transform()->parent()->gameObject()->setActive(active);
    if (floorGrid && floorGrid->transform()->parent()) floorGrid->transform()->parent()->gameObject()->setActive(active);
}

void Room::MainSceneEnableRoom() { SetGridsActive(true); }
void Room::MainSceneDisableRoom() { SetGridsActive(false); }

// Adds to the text already stored under the room's name, so saving twice without clearing that key
// repeats the props.
void Room::RoomSave() {
    DecorManager* manager = DecorManager::instance();
    if (!manager) return;
    const std::string key = gameObject()->name();
    for (const auto& object : listObject) {
        if (!object) continue;
        // A prop is written only when the manager's list holds it too; being in the room's own
        // list is not enough.
        const bool placed = std::any_of(manager->listObjects.begin(), manager->listObjects.end(),
                                        [&](const auto& h) { return h.is(object.get()); });
        auto* prop = object->getComponent<Props>();
        if (!placed || !prop) continue;
        const engine::Vec3 p = object->transform()->position();
        const int order = prop->sprite ? prop->sprite->sortingOrder() : 0;
        // With id 3, order 12, side 1 and position (1.5, -2, 0) the entry is the class name
        // followed by "+3+12+1+(1.500, -2.000, 0.000)". A prop without a sprite gets order 0.
        const std::string entry = fmt::format("{}+{}+{}+{}+({:.3f}, {:.3f}, {:.3f})", Zet::enumName(prop->pClass), prop->id,
                                              order, prop->side, p.x, p.y, p.z);
        const std::string stored = Prefs::getString(key);
        // The first entry is stored with a closing "+", and later ones follow after "/", so A and
        // then B give "A+/B".
        Prefs::setString(key, stored.empty() ? entry + "+" : stored + "/" + entry);
    }
}
