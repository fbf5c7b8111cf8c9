#pragma once
// Base of everything the player drags in a room: the drag with its pointer offset, the footprint
// of grid cells, the covered cell markers and the can-place flag.

#include <vector>

#include "_Scripts/Data/Enums.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointer.h"

namespace engine {
class Grid;
}
class PlaceSortingLayer;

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

    // size.x by size.y cells from min to max (max excluded), x outer, y inner, z 0.
    static std::vector<engine::Vec3Int> GetAllPositionsInBounds(engine::BoundsInt box);
    static bool ArrayContainsVector3Int(const std::vector<engine::Vec3Int>& cells, engine::Vec3Int cell);

    // The pointer's world point through the main camera.
    static engine::Vec3 PointerWorldPoint();

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;

protected:
    void update() override;

private:
    bool held_ = false;
};
