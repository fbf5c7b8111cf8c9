/*
 * Carries a decoration item from the player's hand, or from a box's throw, to its judged place in
 * the room. A press lifts the item and removes its misplacement marker, a drag moves its footprint
 * over the grid, and a release settles it. A thrown item reaches the same settling step through
 * check(), without a pointer. Settling reports progress, decides right or wrong and shares the
 * markers with CleanManager, whose star bar counts them.
 */
#include "_Scripts/CleanerGameplay/CleanerItem.h"

#include <algorithm>

#include "_Scripts/CleanerGameplay/CleanCanvasManager.h"
#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/DecorGameplay/Place.h"
#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/transform.h"
#include "engine/input/event_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tilemap/grid.h"

namespace {

EventManager& hub() {
    EventManager* h = EventManager::instance();
    if (!h) throw engine::NullReferenceError("A cleaning item needs the scene's event hub");
    return *h;
}

}  // namespace

void CleanerItem::awake() { canPlace = true; }

// The marker is a separate object, so it has to go with its item or it would stay in the room and
// keep costing a star.
void CleanerItem::onDestroy() { RemoveDot(); }

void CleanerItem::RemoveDot() {
    if (!dotRender) return;
    // The list entry is erased while dotRender still identifies it. Handles whose object has
    // already gone are dropped in the same pass.
    if (CleanManager* manager = CleanManager::instance())
        std::erase_if(manager->dot, [this](const engine::Handle<engine::GameObject>& d) { return d == dotRender || !d; });
    engine::destroy(dotRender.get());
    dotRender = nullptr;
}

void CleanerItem::OnPress() {
    DraggableObject::OnPress();
    if (engine::EventSystem::current().isPointerOverUI()) return;
    RemoveDot();
    // The drag adds this offset to the pointer's position, so raising it here keeps the item above
    // the finger for the whole drag.
    offset += engine::Vec3{0, Lift, 0};
    hub().PickObject(this);
    ItemRenderer().setSortingOrder(HeldOrder);
    if (CleanCanvasManager* canvas = CleanCanvasManager::instance()) {
        canvas->cstate += 1;
        canvas->SwitchTutorialState(canvas->cstate);
    }
}

void CleanerItem::OnDragMove() {
    DraggableObject::OnDragMove();
    if (!isDragging) return;
    const engine::Vec3 point = PointerWorldPoint() + offset;
    // The footprint follows the lifted point where the item is drawn, not the cell under the
    // finger.
    const engine::Vec3Int cell = FootprintGrid().worldToCell(point);
    boundsInt.position = {cell.x, cell.y, 0};
    transform()->setPosition(point);
    PlaceSetUpColor();
}

void CleanerItem::OnRelease() {
    DraggableObject::OnRelease();
    if (!isDragging) return;
    engine::SpriteRenderer& renderer = ItemRenderer();
    engine::Color c = renderer.color();
    c.a = 1;
    renderer.setColor(c);
    isDragging = false;
    Settle();
}

// Runs the steps of a drag in one go for an item that landed by itself: pick, footprint, colours,
// settle. The footprint must be set from the landing position before the placement is tested.
void CleanerItem::check() {
    if (AudioController* audio = AudioController::instance())
        if (audio->smokeEff) {
            engine::GameObject* smoke = audio->smokeEff->instantiate(transform()->position(), engine::Quat::identity());
            smoke->transform()->setLocalScale({2, 2, 2});
        }
    hub().PickObject(this);
    // A restore before any placement comes back here, where the box threw it.
    startPos = transform()->position();
    const engine::Vec3Int cell = FootprintGrid().worldToCell(transform()->position());
    boundsInt.position = {cell.x, cell.y, 0};
    PlaceSetUpColor();
    Settle();
}

void CleanerItem::Settle() {
    CheckCanPlaced();
    // Clearing the flag's initial false state here makes an item count once; moving it again later
    // adds no progress.
    if (!isPlaced) {
        isPlaced = true;
        hub().IncreaseProgress();
    }
    // Only the first marker decides. No marker, or one that has gone, counts as a wrong place.
    rightPlace = !placePosition.empty() && placePosition.front() &&
                 MarkerPlace(placePosition.front().get()).placeType == placeType;
    CleanManager* manager = CleanManager::instance();
    if (!rightPlace) {
        // An old marker goes before the new one is made, so one item never costs two stars.
        RemoveDot();
        if (dotPrefab) {
            dotRender = dotPrefab->instantiate(transform()->position() + engine::Vec3{0, 1, 0}, engine::Quat::identity());
            if (manager) manager->dot.push_back(dotRender);
        }
    }
    // Comes after the marker list has changed, so the bar also catches up with a marker that was
    // removed at the press.
    if (manager && manager->lastCheck) manager->SetStar();
    // A carpet leaves isPlaced of the markers under it untouched, whereas other items set it.
    if (IsCarpet()) {
        SortingLayer(1);
    } else {
        for (const auto& marker : placePosition)
            if (marker) MarkerPlace(marker.get()).isPlaced = true;
        SwitchLayerType();
    }
    hub().UnPickObject();
    for (const auto& marker : placePosition)
        if (marker) SetDefaultColor(marker.get());
    // Comes last because the orders are derived from the item's own order, which must no longer be
    // that of an item in hand.
    SortLayer();
}

void CleanerItem::SortLayer() {
    const int order = ItemRenderer().sortingOrder();
    // With the item at order 10, places[0] gets 11 and places[1] gets 12. A missing entry still
    // uses up its number.
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i])
            if (auto* renderer = places[i]->gameObject()->getComponent<engine::SpriteRenderer>())
                renderer->setSortingOrder(order + static_cast<int>(i) + 1);
}

void CleanerItem::DropSide(int side) {
    for (auto it = placePosition.begin(); it != placePosition.end();) {
        if (*it && static_cast<int>(MarkerPlace(it->get()).side) == side) {
            // The colour is reset before the erase, since Settle recolours only markers still in
            // the list. The erase returns the next position, so the loop advances only when a
            // marker is kept.
            SetDefaultColor(it->get());
            it = placePosition.erase(it);
        } else {
            ++it;
        }
    }
}

// The sign of the x scale records the facing, so an item already turned left is left alone and
// keeps its markers.
void CleanerItem::RotateLeft() {
    if (transform()->localScale().x <= 0) return;
    transform()->setLocalScale({-1, 1, 1});
    DropSide(static_cast<int>(Zet::WallSide::Right));
}

void CleanerItem::RotateRight() {
    if (transform()->localScale().x >= 0) return;
    transform()->setLocalScale({1, 1, 1});
    DropSide(static_cast<int>(Zet::WallSide::Left));
}
