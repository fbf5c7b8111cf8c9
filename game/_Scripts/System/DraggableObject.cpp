/*
 * Lets the pointer drag a room object and fits it onto the marker cells of a surface. A press
 * remembers the old place and frees the covered markers, and while the pointer is held update
 * moves the object. PlaceSetUpColor previews the footprint in boundsInt, CheckCanPlaced settles
 * the object or sends it back, and PlaceSetUp covers markers and sorts the sprite. They share
 * placePosition, the markers covered now, and sizes, the footprint's cells. CheckCanPlaced judges
 * by the count in placePosition, so the covering must be up to date with boundsInt before it runs.
 */
#include "_Scripts/System/DraggableObject.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <fmt/format.h>

#include "_Scripts/CleanerGameplay/RoomGridSystem.h"
#include "_Scripts/DecorGameplay/Place.h"
#include "_Scripts/DecorGameplay/PlaceSortingLayer.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/AudioController.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tilemap/grid.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

using engine::Vec3;
using engine::Vec3Int;

namespace {
// Markers a table item can stand on.
constexpr int kTableMarkerMask = 8;
constexpr engine::Vec2 kDown{0, -1};
}  // namespace

Vec3 DraggableObject::PointerWorldPoint() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) throw engine::NullReferenceError("There is no main camera to turn the pointer into a world point");
    return camera->screenToWorldPoint(engine::Input::mousePosition());
}

void DraggableObject::OnPress() {
    if (engine::EventSystem::current().isPointerOverUI()) return;
    if (AudioController* audio = AudioController::instance()) audio->DragSFX(gameObject());
    // SetPlacementFailed returns to this position when the drop is refused.
    prevBound = boundsInt;
    // Drops the cached marker cells, so each drag computes them afresh.
    cellsGrid_ = nullptr;
    startPos = transform()->position();
    isDragging = true;
    // Keeps the grabbed point under the pointer. An object at x 3 pressed at x 3.4 has offset
    // -0.4, so moving the pointer to x 5.4 puts it at x 5 instead of jumping to the pointer.
    offset = transform()->position() - PointerWorldPoint();
    // The object's own markers must be free again, otherwise the preview would take its old cells
    // for occupied and refuse them.
    for (auto it = placePosition.rbegin(); it != placePosition.rend(); ++it)
        if (*it)
            if (auto* place = (*it)->gameObject()->getComponent<Place>()) place->isPlaced = false;
    placePosition.clear();
    // AdjustWallPlacement compares with this to see whether the sprite was turned during the drag.
    if (auto* renderer = gameObject()->getComponent<engine::SpriteRenderer>()) flip = renderer->flipX();
    sizeX = boundsInt.size.x;
    sizeY = boundsInt.size.y;
}

void DraggableObject::OnDragMove() {
    if (!isDragging) return;
    const Vec3 pointer = PointerWorldPoint() + offset;
    // The depth stays as it was at the press; only x and y follow the pointer.
    transform()->setPosition({pointer.x, pointer.y, startPos.z});
}

void DraggableObject::OnRelease() {
    if (!isDragging) return;
    if (AudioController* audio = AudioController::instance()) audio->DropSFX();
}

// The upper bounds are exclusive and z is 0 in every cell: min (2, 3) and max (4, 4) give (2, 3,
// 0) and (3, 3, 0). Extents must not be negative, as the casts for the reserve would wrap.
std::vector<Vec3Int> DraggableObject::GetAllPositionsInBounds(engine::BoundsInt box) {
    const Vec3Int lo = box.min();
    const Vec3Int hi = box.max();
    std::vector<Vec3Int> cells;
    cells.reserve(static_cast<std::size_t>(hi.x - lo.x) * static_cast<std::size_t>(hi.y - lo.y));
    for (int x = lo.x; x < hi.x; ++x)
        for (int y = lo.y; y < hi.y; ++y) cells.push_back({x, y, 0});
    return cells;
}

bool DraggableObject::ArrayContainsVector3Int(const std::vector<Vec3Int>& cells, Vec3Int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

void DraggableObject::onPointerDown(engine::PointerEventData&) {
    held_ = true;
    OnPress();
}

void DraggableObject::onPointerUp(engine::PointerEventData&) {
    held_ = false;
    OnRelease();
}

// The pointer events only set held_; the movement itself is done here, once per update.
void DraggableObject::update() {
    if (held_) OnDragMove();
}

// Placement: markers, footprint tests, drop rules and sorting.

const std::vector<engine::Transform*>& DraggableObject::CurrentMarkers() {
    RoomGridSystem* grids = RoomGridSystem::instance();
    if (!grids) throw engine::NullReferenceError("There is no room grid system to place on");
    if (!grids->currentPlace) throw engine::NullReferenceError("The room grid system has no current surface");
    return grids->currentPlace->pos;
}

engine::Grid& DraggableObject::FootprintGrid() const {
    if (!grid) throw engine::NullReferenceError(fmt::format("{} has no grid for its footprint", gameObject()->name()));
    return *grid;
}

Place& DraggableObject::MarkerPlace(const engine::Transform* marker) {
    Place* place = marker ? marker->gameObject()->getComponent<Place>() : nullptr;
    if (!place) throw engine::NullReferenceError("A cell marker has no Place");
    return *place;
}

// Takes the object's own sprite first, then that of its first child.
engine::SpriteRenderer& DraggableObject::ItemRenderer() const {
    auto* renderer = gameObject()->getComponent<engine::SpriteRenderer>();
    if (!renderer)
        if (engine::Transform* first = transform()->childCount() > 0 ? transform()->getChild(0) : nullptr)
            renderer = first->gameObject()->getComponent<engine::SpriteRenderer>();
    if (!renderer) throw engine::NullReferenceError(fmt::format("{} has no sprite renderer", gameObject()->name()));
    return *renderer;
}

// The marker must not be null: an expired handle also yields null and would count as a match.
bool DraggableObject::Covers(const engine::Transform* marker) const {
    return std::any_of(placePosition.begin(), placePosition.end(),
                       [marker](const engine::Handle<engine::Transform>& t) { return t.get() == marker; });
}

void DraggableObject::SetDefaultColor(engine::Transform* marker) { MarkerPlace(marker).SetDefaultColor(); }

// A carpet lies on cells without claiming them, so it must not clear a mark that belongs to
// another object. This erases from placePosition, so never call it while looping over that list.
void DraggableObject::ClearPlace(engine::Transform* marker) {
    const auto it = std::find_if(placePosition.begin(), placePosition.end(),
                                 [marker](const engine::Handle<engine::Transform>& t) { return t.get() == marker; });
    if (it != placePosition.end()) {
        if (!IsCarpet()) MarkerPlace(marker).isPlaced = false;
        placePosition.erase(it);
    }
    SetDefaultColor(marker);
}

void DraggableObject::SetColor() {
    // The colour is all or nothing: a footprint of four cells with three markers covered shows
    // SetPlacedColor on all three, and the fourth switches them all to SetUnplacedColor.
    const bool covered = placePosition.size() == sizes.size();
    for (const auto& marker : placePosition)
        if (marker) {
            Place& place = MarkerPlace(marker.get());
            if (covered) place.SetUnplacedColor();
            else place.SetPlacedColor();
        }
}

const std::vector<DraggableObject::MarkerCell>& DraggableObject::MarkerCells(const std::vector<engine::Transform*>& markers,
                                                                            const engine::Grid& cells) {
    // The cache holds for the same grid, the same list and the same number of markers. A marker
    // that moves without changing these is noticed only after the next press resets cellsGrid_.
    if (cellsGrid_ == &cells && cellsMarkers_ == &markers && cellsCount_ == markers.size()) return markerCells_;
    markerCells_.clear();
    for (engine::Transform* marker : markers) {
        if (!marker) continue;
        Place& place = MarkerPlace(marker);
        markerCells_.push_back({&place, marker->gameObject()->getComponent<engine::SpriteRenderer>(), cells.worldToCell(marker->position())});
    }
    cellsGrid_ = &cells;
    cellsMarkers_ = &markers;
    cellsCount_ = markers.size();
    return markerCells_;
}

// Only a preview: it collects markers in placePosition and colours them, but does not set isPlaced
// on them.
void DraggableObject::PlaceSetUpColor() {
    sizes = GetAllPositionsInBounds(boundsInt);
    if (placeType == Zet::PlaceType::Table) {
        // The old markers get their default colour back before the list is emptied, since
        // afterwards nothing here would know which ones to reset.
        for (const auto& marker : placePosition)
            if (marker) SetDefaultColor(marker.get());
        placePosition.clear();
        const Vec3 at = transform()->position();
        // A marker within 0.2 below becomes the only one covered, even if occupied;
        // HandleRaycastHit makes that test at the drop. Without a hit the table item is matched
        // against the surface like other objects.
        if (const auto hit = engine::Physics2D::raycast({at.x, at.y}, kDown, 0.2f, kTableMarkerMask)) {
            placePosition.emplace_back(hit.transform());
            SetColor();
            return;
        }
    }
    for (const MarkerCell& entry : MarkerCells(CurrentMarkers(), FootprintGrid())) {
        Place* place = entry.place.get();
        // The cache holds handles, so a marker may have gone since it was filled.
        if (!place) continue;
        engine::Transform* marker = place->transform();
        if (!ArrayContainsVector3Int(sizes, entry.cell)) {
            // Only markers that show another colour need their default back.
            if (Covers(marker)) ClearPlace(marker);
            else if (engine::SpriteRenderer* r = entry.renderer.get(); r && r->color() != place->defaultColor)
                place->SetDefaultColor();
        } else if (!Covers(marker) && (IsCarpet() || !place->isPlaced)) {
            // An occupied cell is left out for anything but a carpet. That keeps the count below
            // the footprint's, which is what SetColor and the drop check look at.
            placePosition.emplace_back(marker);
        }
    }
    SetColor();
}

// Tests the markers against sizes, which the caller must fill first. Markers outside the footprint
// are let go and free ones inside are added.
void DraggableObject::CoverMarkers(const std::vector<engine::Transform*>& markers, bool sorted, bool logCovered) {
    const engine::Grid& cells = FootprintGrid();
    for (engine::Transform* marker : markers) {
        if (!marker) continue;
        const Vec3Int cell = cells.worldToCell(marker->position());
        if (logCovered) engine::Log::info(fmt::format("({}, {}, {})", cell.x, cell.y, cell.z));
        Place& place = MarkerPlace(marker);
        if (!ArrayContainsVector3Int(sizes, cell)) {
            if (Covers(marker)) {
                place.isPlaced = false;
                placePosition.erase(std::find_if(placePosition.begin(), placePosition.end(),
                                                 [marker](const engine::Handle<engine::Transform>& t) { return t.get() == marker; }));
            }
        } else if (IsCarpet()) {
            // A carpet covers the marker without setting isPlaced, so other objects can still
            // stand there.
            if (!Covers(marker)) placePosition.emplace_back(marker);
        } else if (!place.isPlaced && !Covers(marker)) {
            placePosition.emplace_back(marker);
            place.isPlaced = true;
            if (logCovered) engine::Log::info(marker->gameObject()->name());
        }
    }
    if (sorted) SwitchLayerType();
}

void DraggableObject::PlaceSetUp() {
    sizes = GetAllPositionsInBounds(boundsInt);
    CoverMarkers(CurrentMarkers(), true, false);
}

// Covers the given markers by the cells of area rather than boundsInt, and leaves the sorting
// order alone.
void DraggableObject::PropPlaceSetUp(Room* room, PlaceSortingLayer* places) {
    (void)room;
    if (!places) throw engine::NullReferenceError("PropPlaceSetUp needs the markers to cover");
    sizes = Room::GetAllPositionsInBounds(area);
    CoverMarkers(places->pos, false, true);
}

void DraggableObject::CheckCanPlaced() {
    const int n = static_cast<int>(GetAllPositionsInBounds(boundsInt).size());
    if (placeType == Zet::PlaceType::Table) HandleTablePlacement(n);
    else HandleGeneralPlacement(n);
    // Runs whether the drop succeeded or not, because the sprite may have been turned either way.
    if (placeType == Zet::PlaceType::Wall) AdjustWallPlacement();
}

void DraggableObject::HandleTablePlacement(int size) {
    const Vec3 at = transform()->position();
    // A marker right below wins; without one, the item may still settle on the grid if its whole
    // footprint is covered.
    if (const auto hit = engine::Physics2D::raycast({at.x, at.y}, kDown, 0.1f, kTableMarkerMask)) {
        HandleRaycastHit(hit);
    } else if (static_cast<int>(placePosition.size()) == size) {
        canPlace = true;
        everPlaced_ = true;
        transform()->setPosition(FootprintGrid().getCellCenterWorld(boundsInt.position));
    } else {
        SetPlacementFailed();
    }
    const Vec3 local = transform()->localPosition();
    // Each outcome above has set the whole position, so the depth of table items is fixed last.
    transform()->setLocalPosition({local.x, local.y, -2});
}

void DraggableObject::HandleRaycastHit(const engine::RaycastHit2D& hit) {
    engine::Transform* marker = hit.transform();
    Place& place = MarkerPlace(marker);
    // A table marker carries one item, so an occupied one refuses the drop.
    if (place.isPlaced) {
        SetPlacementFailed();
        return;
    }
    placePosition.clear();
    placePosition.emplace_back(marker);
    place.isPlaced = true;
    canPlace = true;
    everPlaced_ = true;
    transform()->setPosition(marker->position());
}

void DraggableObject::HandleGeneralPlacement(int size) {
    // Occupied cells were never added, so equal counts mean that every cell is available: a 3 by 2
    // footprint needs 6 markers, and 5 send the object back.
    if (static_cast<int>(placePosition.size()) != size) {
        SetPlacementFailed();
        return;
    }
    canPlace = true;
    everPlaced_ = true;
    transform()->setPosition(FootprintGrid().getCellCenterWorld(boundsInt.position));
    if (IsCarpet()) {
        const Vec3 local = transform()->localPosition();
        // The 1 is added to the depth just taken from the cell centre, so it does not build up
        // over repeated drops.
        transform()->setLocalPosition({local.x, local.y, local.z + 1});
    }
}

// Flipping a sprite does not move its children, so their x is mirrored here: 0.5 becomes -0.5.
// flip keeps its value from the press, so a second call in the same drag would mirror them back.
void DraggableObject::AdjustWallPlacement() {
    auto* renderer = gameObject()->getComponent<engine::SpriteRenderer>();
    if (!renderer || renderer->flipX() == flip) return;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* c = transform()->getChild(i);
        const Vec3 local = c->localPosition();
        c->setLocalPosition({-local.x, local.y, local.z});
    }
}

// An object that never settled has no earlier cell of its own (its footprint is the template's),
// so it goes back to where the press found it, covering nothing.
void DraggableObject::SetPlacementFailed() {
    canPlace = false;
    placePosition.clear();
    if (!everPlaced_) {
        transform()->setPosition(startPos);
        boundsInt.position = prevBound.position;
        SwitchLayerType();
        return;
    }
    transform()->setPosition(FootprintGrid().getCellCenterWorld(prevBound.position));
    // Must come before PlaceSetUp, which computes the cells to cover from boundsInt.
    boundsInt.position = prevBound.position;
    PlaceSetUp();
}

// The bonus is added to a marker's sorting order. With covered markers at 12 and 15, a floor
// object gets 300 + 12 = 312 and a wall object 100 + 15 = 115.
void DraggableObject::SwitchLayerType() {
    switch (placeType) {
        case Zet::PlaceType::Floor: SortingLayer(300); break;
        case Zet::PlaceType::Wall: SortingLayerWall(100); break;
        case Zet::PlaceType::Table: SortingLayer(0); break;
    }
}

namespace {
// The lowest or highest sorting order among the markers; none when no marker is covered.
template <class Better>
std::optional<int> extremeOrder(const std::vector<engine::Handle<engine::Transform>>& markers, Better better) {
    // Empty rather than 0 at the start, because 0 is a valid sorting order and would win
    // comparisons it should not be in.
    std::optional<int> best;
    for (const auto& marker : markers) {
        if (!marker) continue;
        auto* renderer = marker->gameObject()->getComponent<engine::SpriteRenderer>();
        if (!renderer) throw engine::NullReferenceError(fmt::format("The marker {} has no sprite renderer", marker->gameObject()->name()));
        const int order = renderer->sortingOrder();
        if (!best || better(order, *best)) best = order;
    }
    return best;
}
}  // namespace

// With no marker covered the sprite keeps its present order; SortingLayerWall does the same.
void DraggableObject::SortingLayer(int bonus) {
    if (const auto lowest = extremeOrder(placePosition, std::less<int>())) ItemRenderer().setSortingOrder(bonus + *lowest);
}

void DraggableObject::SortingLayerWall(int bonus) {
    if (const auto highest = extremeOrder(placePosition, std::greater<int>())) ItemRenderer().setSortingOrder(bonus + *highest);
}

bool DraggableObject::IsPointerOverUIObject() const { return engine::EventSystem::current().isPointerOverUI(); }
