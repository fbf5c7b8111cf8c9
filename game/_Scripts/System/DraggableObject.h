#pragma once
// Base of everything the player drags in a room: the drag with its pointer offset, the footprint
// of grid cells, the covered cell markers, the can-place flag, the marker colours while dragging,
// the drop rules for floor, wall, table and carpet items and the sorting order taken from the
// covered markers.

#include <vector>

#include "_Scripts/Data/Enums.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointer.h"

namespace engine {
class Grid;
class SpriteRenderer;
struct RaycastHit2D;
}  // namespace engine
class Place;
class PlaceSortingLayer;
class Room;

class DraggableObject : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    Zet::PropClass pClass = Zet::PropClass::Tile;
    // Index among the templates of its class.
    int id = 0;
    Zet::PlaceType placeType = Zet::PlaceType::Floor;
    // The grid whose cells the footprint lives on.
    engine::Handle<engine::Grid> grid;
    bool isDragging = false;
    // World position at the press.
    engine::Vec3 startPos;
    // Position minus the pointer's world point at the press.
    engine::Vec3 offset;
    engine::Vec3Int positionGrid;
    // The footprint; the designer sets its size.
    engine::BoundsInt boundsInt;
    bool canPlace = false;
    // The footprint at the press, restored by a failed drop.
    engine::BoundsInt prevBound;
    std::vector<engine::Vec3Int> sizes;
    // The cell markers the object covers.
    std::vector<engine::Handle<engine::Transform>> placePosition;
    // The footprint props use; width x height markers must be covered.
    engine::BoundsInt area;
    // Covered markers (props) or sprites drawn just above the item.
    std::vector<engine::Handle<engine::Transform>> places;
    bool flip = false;
    int sizeX = 0;
    int sizeY = 0;
    engine::Handle<PlaceSortingLayer> curPlace;

    // Press on the object: ignored over UI; otherwise the drag sound and the drag starts.
    virtual void OnPress();
    // Each frame while the pointer that pressed the object is held: the object follows the pointer
    // plus the offset, keeping its depth.
    virtual void OnDragMove();
    // The drop sound when a drag ran; the overriding class ends the drag.
    virtual void OnRelease();
    // Live footprint test while dragging: covers the free markers under the footprint (a table item
    // the marker under it) and colours them by whether the footprint is fully covered.
    virtual void PlaceSetUpColor();
    // Covers the free markers under the footprint, marks them occupied and sorts the object.
    virtual void PlaceSetUp();
    // PlaceSetUp over `area` and the markers of `places`, without sorting, logging what it covers.
    virtual void PropPlaceSetUp(Room* room, PlaceSortingLayer* places);
    // The drop rule: snaps a fully covered footprint to its origin cell, otherwise restores the
    // footprint of the press.
    virtual void CheckCanPlaced();
    // Floor: the covered markers' lowest order + 300; wall: their highest + 100; table: lowest.
    virtual void SwitchLayerType();
    // bonus + the lowest covered marker order; nothing changes when no marker is covered.
    virtual void SortingLayer(int bonus);
    // bonus + the highest covered marker order; nothing changes when no marker is covered.
    virtual void SortingLayerWall(int bonus);

    static void SetDefaultColor(engine::Transform* marker);
    // Releases a covered marker: a non-carpet frees it; it takes its default colour.
    void ClearPlace(engine::Transform* marker);
    // Every covered marker green when the footprint is fully covered, else red.
    void SetColor();
    void HandleTablePlacement(int size);
    void HandleGeneralPlacement(int size);
    // A wall item whose sprite flip changed since the press mirrors its children.
    void AdjustWallPlacement();
    // Back to the cell of the press (or, never placed yet, to the point of the press).
    void SetPlacementFailed();
    void HandleRaycastHit(const engine::RaycastHit2D& hit);
    bool IsPointerOverUIObject() const;

    bool IsCarpet() const { return pClass == Zet::PropClass::Carpet; }
    // Whether the marker is in the covered list.
    bool Covers(const engine::Transform* marker) const;
    // The object's own sprite renderer, else its first child's; throws when it has none.
    engine::SpriteRenderer& ItemRenderer() const;
    // Whether a drop has ever settled the object on markers of its own.
    bool everPlaced() const { return everPlaced_; }

    // size.x by size.y cells from min to max (max excluded), x outer, y inner, z 0.
    static std::vector<engine::Vec3Int> GetAllPositionsInBounds(engine::BoundsInt box);
    static bool ArrayContainsVector3Int(const std::vector<engine::Vec3Int>& cells, engine::Vec3Int cell);

    // The pointer's world point through the main camera.
    static engine::Vec3 PointerWorldPoint();

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;

protected:
    void update() override;
    // The markers of the surface the picked object is on; throws without a grid system or surface.
    static const std::vector<engine::Transform*>& CurrentMarkers();
    // The footprint's grid; throws when there is none.
    engine::Grid& FootprintGrid() const;
    static Place& MarkerPlace(const engine::Transform* marker);

private:
    // A marker of the current surface with the cell it lies in; markers stand still on their
    // surface, so a drag works out their cells once instead of every frame.
    struct MarkerCell {
        engine::Handle<Place> place;
        engine::Handle<engine::SpriteRenderer> renderer;
        engine::Vec3Int cell;
    };
    const std::vector<MarkerCell>& MarkerCells(const std::vector<engine::Transform*>& markers, const engine::Grid& cells);
    // Settles the covered list over `markers` for the footprint in `sizes`, then sorts when asked.
    void CoverMarkers(const std::vector<engine::Transform*>& markers, bool sorted, bool logCovered);
    bool held_ = false;
    bool everPlaced_ = false;
    std::vector<MarkerCell> markerCells_;
    const engine::Grid* cellsGrid_ = nullptr;
    const std::vector<engine::Transform*>* cellsMarkers_ = nullptr;
    std::size_t cellsCount_ = 0;
};
