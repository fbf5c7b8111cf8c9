/*
 * Translates 2D trigger contacts into the list of cells a prop covers, which Props then compares
 * with its footprint to decide whether it can stand there. Entering a cell adds it and usually
 * names the prop as its holder; leaving removes it and frees the cell if this prop still holds it.
 * Table items follow their own path, because they may stand on the floor or on a table and change
 * parent between the two.
 */
#include "_Scripts/DecorGameplay/PlaceCheck.h"

#include <algorithm>

#include "_Scripts/DecorGameplay/Place.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/DecorManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace {

using Covered = std::vector<engine::Handle<engine::Transform>>;

bool holds(const Covered& list, const engine::Transform* t) {
    return std::any_of(list.begin(), list.end(), [t](const auto& h) { return h.is(t); });
}

// A prop that stands where it was placed takes back the cells its trigger meets again (a room
// shown again after its markers were switched off).
bool settled(const Props& p) { return !p.editing() && !p.isDragging && p.canPlace && !p.IsCarpet(); }

// The holder is recorded even during a drag, but the cell becomes occupied only for a settled
// prop. A prop still being edited occupies its cells later, through Props::Place.
void take(Place& cell, Props& p) {
    cell.placedProp = p.gameObject();
    if (settled(p)) cell.isPlaced = true;
}

}  // namespace

void PlaceCheck::onEnable() {
    engine::Transform* parent = transform()->parent();
    prop = parent ? parent->gameObject()->getComponent<Props>() : nullptr;
}

void PlaceCheck::start() {
    hub_ = EventManager::instance();
    if (hub_) hub_->drop.add(this, &PlaceCheck::SortingLayer);
}

void PlaceCheck::onDestroy() {
    if (hub_) hub_->drop.remove(this, &PlaceCheck::SortingLayer);
}

// Numbers follow the slot, not the count of live markers: with a base of 330, slots 0 and 2 get
// 330 and 332 even if slot 1 is empty.
void PlaceCheck::SortingLayer() {
    auto* own = gameObject()->getComponent<engine::SpriteRenderer>();
    const int base = own ? own->sortingOrder() : 0;
    int i = 0;
    for (const auto& marker : places) {
        if (marker)
            if (auto* r = marker->gameObject()->getComponent<engine::SpriteRenderer>()) r->setSortingOrder(base + i);
        ++i;
    }
}

void PlaceCheck::onTriggerEnter2D(engine::Collider2D* other) {
    auto* cell = other ? other->gameObject()->getComponent<Place>() : nullptr;
    Props* p = prop.get();
    if (!cell || !p) return;
    if (p->placeType == Zet::PlaceType::Table) {
        EnterAsTableItem(*cell);
        return;
    }
    if (p->placeType != cell->placeType) return;
    Covered& list = p->places;
    // A taken cell is left out of the list, and that is what blocks placement: a prop with a
    // footprint of 4 over one taken cell has only 3 entries, so CheckCanPlace refuses it.
    if (holds(list, cell->transform()) || (!p->IsCarpet() && cell->isPlaced)) {
        cell->SetPlacedColor();
        return;
    }
    list.push_back(cell->transform());
    // Carpets lie over other props' cells and never claim them.
    if (!p->IsCarpet()) take(*cell, *p);
}

// Keeps the item's covered list, its parent and the table's childObj in agreement. Occupied or
// already listed cells are ignored, without the colour change other props cause.
void PlaceCheck::EnterAsTableItem(Place& cell) {
    Props& p = *prop;
    Covered& list = p.places;
    if (holds(list, cell.transform()) || cell.isPlaced) return;
    if (cell.placeType == Zet::PlaceType::Floor) {
        // A table item standing on a table ignores the floor under it.
        if (static_cast<int>(list.size()) >= p.FootprintSize() && !list.empty() && list.front())
            if (auto* first = list.front()->gameObject()->getComponent<Place>(); first && first->placeType == Zet::PlaceType::Table)
                return;
        list.push_back(cell.transform());
        take(cell, p);
        if (DecorManager* manager = DecorManager::instance(); manager && manager->room && manager->room->objectParent)
            p.transform()->setParent(manager->room->objectParent.get(), true);
        // Back on the floor, the item must leave its former table's childObj, or turning that
        // table would destroy it through DestroyItemsOnTop.
        if (curPar)
            if (auto* table = curPar->gameObject()->getComponent<Props>()) {
                auto& items = table->childObj;
                items.erase(std::remove_if(items.begin(), items.end(), [&p](const auto& h) { return h.is(p.transform()); }),
                            items.end());
            }
    } else if (cell.placeType == Zet::PlaceType::Table) {
        // On a table the item covers just the last cell it entered; floor cells collected on the
        // way are dropped, so the front entry is the table cell that Props::PlaceCheck snaps to.
        list.clear();
        list.push_back(cell.transform());
        take(cell, p);
        // Expects the nesting table, container, cell; the table is the cell's grandparent.
        engine::Transform* container = cell.transform()->parent();
        engine::Transform* table = container ? container->parent() : nullptr;
        if (!table) return;
        p.transform()->setParent(table, true);
        curPar = table;
        if (auto* tableProp = table->gameObject()->getComponent<Props>())
            if (!holds(tableProp->childObj, p.transform())) tableProp->childObj.push_back(p.transform());
    }
}

void PlaceCheck::onTriggerExit2D(engine::Collider2D* other) {
    auto* cell = other ? other->gameObject()->getComponent<Place>() : nullptr;
    Props* p = prop.get();
    if (!cell || !p) return;
    Covered& list = p->places;
    const auto it = std::find_if(list.begin(), list.end(), [cell](const auto& h) { return h.is(cell->transform()); });
    // Cells refused on entry were never listed, so leaving them must not touch their holder.
    if (it == list.end()) return;
    list.erase(it);
    cell->SetDefaultColor();
    // Only the prop that holds the cell frees it.
    if (cell->placedProp.is(p->gameObject())) {
        cell->placedProp = nullptr;
        cell->isPlaced = false;
    }
}
