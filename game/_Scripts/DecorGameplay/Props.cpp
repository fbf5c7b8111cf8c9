/*
 * Carries a prop through picking up, dragging, releasing, turning and final placing. PlaceCheck's
 * triggers fill the places list; CheckCanPlace turns that list into canPlace, and the PlaceCheck
 * method then either keeps the spot or sends the prop back. Releasing a prop does not claim its
 * cells: that happens when the hub raises "place", which also ends editing. Sorting orders are
 * derived from the covered markers, so those must be numbered before a prop is.
 */
#include "_Scripts/DecorGameplay/Props.h"

#include <algorithm>
#include <cmath>

#include "_Scripts/DecorGameplay/Place.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/DecorManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tilemap/grid.h"

using engine::Vec3;

namespace {

// A marker without a renderer counts as order 0, which pulls down the mean taken in SortLayer.
int orderOf(const engine::Transform* t) {
    auto* renderer = t->gameObject()->getComponent<engine::SpriteRenderer>();
    return renderer ? renderer->sortingOrder() : 0;
}

void dropFromPlaced(engine::GameObject* object) {
    DecorManager* manager = DecorManager::instance();
    if (!manager) return;
    auto& list = manager->listObjects;
    list.erase(std::remove_if(list.begin(), list.end(), [object](const auto& h) { return h.is(object); }), list.end());
}

}  // namespace

void Props::awake() {
    if (transform()->childCount() > 0)
        sprite = transform()->getChild(0)->gameObject()->getComponent<engine::SpriteRenderer>();
}

void Props::start() {
    if (DecorManager* manager = DecorManager::instance(); manager && manager->room)
        grid = manager->room->floorGrid;
    isDragging = false;
    AutoRotate();
    // Waits 0.1 s because InitProp judges the places list, which is filled by trigger contacts and
    // not by this method.
    invoke("InitProp", 0.1f, [this] { InitProp(); });
    hub_ = EventManager::instance();
    if (hub_) {
        hub_->place.add(this, &Props::Place);
        hub_->clear.add(this, &Props::OnClear);
    }
}

void Props::onDestroy() {
    dropFromPlaced(gameObject());
    // A cleared prop hears no trigger exit of its own, so it gives its cells back here.
    for (::Place* p : CoveredPlaces())
        if (p->placedProp.is(gameObject())) {
            p->placedProp = nullptr;
            p->isPlaced = false;
            p->SetDefaultColor();
        }
    if (!hub_) return;
    hub_->place.remove(this, &Props::Place);
    hub_->clear.remove(this, &Props::OnClear);
}

// Returns only entries that are alive and have a marker component. Callers compare its size with
// places to notice entries that are not usable.
std::vector<Place*> Props::CoveredPlaces() const {
    std::vector<::Place*> out;
    for (const auto& t : places)
        if (t)
            if (auto* p = t->gameObject()->getComponent<::Place>()) out.push_back(p);
    return out;
}

void Props::OnPress() {
    DraggableObject::OnPress();
    // Raising "drag" makes the markers this prop holds free again, so its old spot is valid during
    // the move.
    if (hub_) hub_->Drag(gameObject());
    if (sprite) sprite->setSortingOrder(2500);
    // Dead handles go first, because the loop below uses each item without checking it.
    childObj.erase(std::remove_if(childObj.begin(), childObj.end(), [](const auto& h) { return !h; }), childObj.end());
    for (const auto& item : childObj)
        if (item->childCount() > 0)
            if (auto* r = item->getChild(0)->gameObject()->getComponent<engine::SpriteRenderer>()) r->setSortingOrder(1001);
    Enable();
    // Held above the finger so the prop stays visible while it moves.
    const float lift = placeType == Zet::PlaceType::Table ? 2.25f : 1.5f;
    offset = transform()->position() - PointerWorldPoint() + Vec3{0, lift, 0};
    if (canvas) {
        const Vec3 p = canvas->transform()->localPosition();
        canvas->transform()->setLocalPosition({p.x, p.y, -5});
    }
}

void Props::OnDragMove() {
    DraggableObject::OnDragMove();
    if (!isDragging || !grid) return;
    // The offset keeps the grip point and the lift; the sum is then snapped to a cell centre, so
    // the prop moves in whole cells and not with the pointer.
    const Vec3 centre = grid->getCellCenterWorld(grid->worldToCell(PointerWorldPoint() + offset));
    transform()->setPosition({centre.x, centre.y, centre.z - 0.5f});
    CheckCanPlace();
    AutoRotate();
}

// The order matters. The prop settles first, then "drop" lets the trigger children renumber the
// markers they carry, and only then do items on top take their order from those markers.
void Props::OnRelease() {
    DraggableObject::OnRelease();
    if (isDragging) {
        isDragging = false;
        PlaceCheck();
    }
    for (::Place* p : CoveredPlaces()) p->SetDefaultColor();
    if (hub_) hub_->Drop();
    if (grid) area.position = grid->worldToCell(transform()->position());
    Animation();
    for (const auto& item : childObj) {
        if (!item) continue;
        auto* onTop = item->gameObject()->getComponent<Props>();
        if (!onTop || !onTop->sprite) continue;
        // The first live marker decides: an item on a marker of order 332 gets 333.
        for (const auto& marker : onTop->places)
            if (marker) {
                onTop->sprite->setSortingOrder(orderOf(marker.get()) + 1);
                break;
            }
    }
}

// The covered count must equal the footprint exactly: with a footprint of 4, covering 3 or 5 cells
// fails. Carpets need only the count, since they may lie over occupied cells. Other props also
// need every entry to be a live, free marker.
void Props::CheckCanPlace() {
    const int n = FootprintSize();
    const int c = static_cast<int>(places.size());
    const auto covered = CoveredPlaces();
    const bool allExist = static_cast<int>(covered.size()) == c;
    const bool allFree = std::none_of(covered.begin(), covered.end(), [](const ::Place* p) { return p->isPlaced; });
    if (IsCarpet()) canPlace = c == n;
    else if (c != n) canPlace = false;
    else if (placeType == Zet::PlaceType::Wall)
        canPlace = allExist && allFree &&
                   std::none_of(covered.begin(), covered.end(), [this](const ::Place* p) { return static_cast<int>(p->side) == side; });
    else canPlace = allExist && allFree;
    ChangeColor();
}

void Props::ChangeColor() {
    for (::Place* p : CoveredPlaces()) p->SetColor(canPlace ? Zet::ColorType::Unplaced : Zet::ColorType::Placed);
}

// Makes the same test as CheckCanPlace, but without the wall-side rule and without colouring the
// cells.
void Props::InitProp() {
    const int c = static_cast<int>(places.size());
    const auto covered = CoveredPlaces();
    if (IsCarpet()) canPlace = c == FootprintSize();
    else
        canPlace = c == FootprintSize() && static_cast<int>(covered.size()) == c &&
                   std::none_of(covered.begin(), covered.end(), [](const ::Place* p) { return p->isPlaced; });
    // A prop loaded from the layout holds its cells as if it had just been placed.
    if (canPlace && !editing_ && !IsCarpet()) Occupy();
}

// Settles the prop using the canPlace already worked out; it is tested again only after the prop
// has been sent back.
void Props::PlaceCheck() {
    if (canPlace) {
        SortLayer(placeType == Zet::PlaceType::Floor ? 300 : 100);
    } else {
        // A start position of exactly zero counts as not set, and the prop goes to the centre of
        // cell (0, 0, 0) instead.
        if (startPos == Vec3{} && grid) transform()->setPosition(grid->getCellCenterWorld({0, 0, 0}));
        else transform()->setPosition(startPos);
        CheckCanPlace();
    }
    // Replaces the order given above, so carpets stay at 20 plus the mean, well below floor props
    // at 300 plus the mean.
    if (IsCarpet()) SortLayer(20);
    if (placeType == Zet::PlaceType::Table) {
        const auto covered = CoveredPlaces();
        // An item with at least one listed cell always ends up placeable and snaps to the first
        // one. It sits 1 above a table marker; on other surfaces it sits 301 above, in the range
        // of floor props.
        if (!covered.empty()) {
            ::Place* first = covered.front();
            const Vec3 at = first->transform()->position();
            transform()->setPosition({at.x, at.y, 0});
            canPlace = true;
            const int above = first->placeType == Zet::PlaceType::Table ? 1 : 301;
            if (sprite) sprite->setSortingOrder(orderOf(first->transform()) + above);
        }
    }
}

// Uses the mean order of the live covered markers. Two markers at 26 and 44 average 35, so a bonus
// of 300 gives 335. With no live marker the old order stays.
void Props::SortLayer(int bonus) {
    long sum = 0;
    int count = 0;
    for (const auto& t : places)
        if (t) {
            sum += orderOf(t.get());
            ++count;
        }
    if (count == 0 || !sprite) return;
    // Under the default rounding mode halves go to the even number: 26.5 becomes 26.
    const auto mean = static_cast<int>(std::nearbyint(static_cast<double>(sum) / count));
    sprite->setSortingOrder(bonus + mean);
}

void Props::Occupy() {
    for (::Place* p : CoveredPlaces()) {
        p->isPlaced = true;
        p->placedProp = gameObject();
    }
}

// Every prop hears "place", not just the edited one. A settled prop that can stand marks its cells
// again, which does no harm as they are its own.
void Props::Place() {
    // Only the prop being edited is resolved; the others stay where they stand.
    if (editing_) {
        PlaceCheck();
        // Editing must end before the test below, or the prop just placed would not occupy its
        // cells.
        if (canPlace) editing_ = false;
    }
    if (canPlace && !IsCarpet() && !editing_) Occupy();
}

// Mirroring is a negative x scale that keeps the picture's y scale; the plain view resets the
// scale to 1 on all axes.
void Props::ShowSide(bool mirrored) {
    if (!sprite) return;
    sprite->setSprite(spr);
    engine::Transform* picture = sprite->transform();
    const Vec3 s = picture->localScale();
    picture->setLocalScale(mirrored ? Vec3{-1, s.y, 1} : Vec3{1, 1, 1});
}

// Four sides come from two pictures: sides 0 and 1 use the first, 2 and 3 the second, and odd
// sides are mirrored. Turning from side 1 gives side 2, the second picture unmirrored.
void Props::RotateFourSide() {
    side = (side + 1) % 4;
    if (static_cast<std::size_t>(side / 2) < renderers.size()) spr = renderers[side / 2];
    ShowSide(side % 2 == 1);
}

void Props::RotateTwoSide() {
    side = (side + 1) % 2;
    ShowSide(side == 1);
}

// Turning also settles the prop again and destroys whatever stands on it.
void Props::Rotate() {
    if (rotateType == Zet::PropsRotate::FourSide) RotateFourSide();
    else RotateTwoSide();
    PlaceCheck();
    DestroyItemsOnTop();
}

// Restores a given side directly, without settling the prop or removing the items on top.
// Two-sided props keep their current picture and are only mirrored.
void Props::LoadRotate(int value) {
    // Brings any number into 0 to 3, negative ones included: -1 becomes 3 and 5 becomes 1.
    value = ((value % 4) + 4) % 4;
    if (rotateType == Zet::PropsRotate::FourSide && static_cast<std::size_t>(value / 2) < renderers.size())
        spr = renderers[value / 2];
    if (rotateType == Zet::PropsRotate::FourSide) ShowSide(value % 2 == 1);
    else if (sprite) {
        engine::Transform* picture = sprite->transform();
        const Vec3 s = picture->localScale();
        picture->setLocalScale(value % 2 == 1 ? Vec3{-1, s.y, 1} : Vec3{1, 1, 1});
    }
    side = value;
}

// Wall props face according to the half of the room they are in. With the room at x 0, a prop at
// -1.2 is mirrored with side 1; at 0 or further right it is plain with side 0.
void Props::AutoRotate() {
    if (placeType != Zet::PlaceType::Wall) return;
    DecorManager* manager = DecorManager::instance();
    if (!manager || !manager->room || !sprite) return;
    engine::Transform* picture = sprite->transform();
    if (transform()->position().x < manager->room->transform()->position().x) {
        const Vec3 s = picture->localScale();
        picture->setLocalScale({-1, s.y, 1});
        side = 1;
        wallSide = Zet::WallSide::Left;
    } else {
        picture->setLocalScale({1, 1, 1});
        side = 0;
        wallSide = Zet::WallSide::Right;
    }
    DestroyItemsOnTop();
}

void Props::DestroyItemsOnTop() {
    for (const auto& item : childObj) {
        if (!item) continue;
        // Taken off the controller's list right here, so the list is correct without waiting for
        // the item's onDestroy.
        dropFromPlaced(item->gameObject());
        engine::destroy(item->gameObject());
    }
    childObj.clear();
}

void Props::Enable() {
    if (!sprite) return;
    sprite->setColor({1, 1, 1, 1});
    if (auto* c = gameObject()->getComponent<engine::PolygonCollider2D>()) c->setEnabled(true);
    if (auto* c = gameObject()->getComponent<engine::CapsuleCollider2D>()) c->setEnabled(true);
}

// Fades the prop to 65% opacity, removes its option panel and switches off its collider. Enable
// restores the colour and collider but not the panel.
void Props::Disable() {
    if (!sprite) return;
    sprite->setColor({1, 1, 1, 0.65f});
    if (canvas) engine::destroy(canvas.get());
    if (auto* c = gameObject()->getComponent<engine::PolygonCollider2D>()) c->setEnabled(false);
    else if (auto* c2 = gameObject()->getComponent<engine::CapsuleCollider2D>()) c2->setEnabled(false);
}

// Every prop hears "clear" and tidies its list 0.1 s later. CheckCanPlace counts raw entries, so a
// dead handle left behind would spoil the comparison with the footprint.
void Props::OnClear() { invoke("Test", 0.1f, [this] { Test(); }); }

void Props::Test() {
    places.erase(std::remove_if(places.begin(), places.end(), [](const auto& h) { return !h; }), places.end());
}

void Props::Animation() {
    // Restarts the landing state at once, with no blend time; a prop without an animator skips it.
    if (auto* animator = gameObject()->getComponent<engine::Animator>()) animator->crossFadeInFixedTime(LandingState, 0);
}

// Captures position, sorting order and side together as one pose; without a picture the order is
// stored as 0.
void Props::rememberPose() {
    pickedPose_ = Pose{transform()->position(), sprite ? sprite->sortingOrder() : 0, side};
}
