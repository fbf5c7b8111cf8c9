/*
 * Keeps track of which surface of the level room, the floor or one of two walls, the picked object
 * belongs to. Init binds a grid, three maps and a marker container for each surface, so the
 * manager's level must exist by the time start runs. The hub's pick event sets curObject and
 * gathers the surface's cells, and update then chooses the current surface again until the unpick
 * event. The placement methods below work from that current surface, the gathered cells and the
 * shared list of taken cells.
 */
#include "_Scripts/CleanerGameplay/RoomGridSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/CleanerGameplay/LevelModule.h"
#include "_Scripts/DecorGameplay/PlaceSortingLayer.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/tilemap.h"

namespace {

using engine::Vec3Int;

struct Statics {
    engine::Handle<RoomGridSystem> instance;
    std::map<Zet::TileType, engine::TilePtr> tileBases;
};
// Both values live in the engine's per-run storage and not in C++ statics, and the static
// accessors of the class read them through here.
Statics& statics() { return engine::Engine::current().perRun<Statics>(); }

// A surface's four children: 0 the markers, 1 the base map, 2 the tile map, 3 the temporary map.
template <class T>
T* part(engine::Grid& grid, int index, const char* what) {
    engine::Transform* t = grid.transform();
    // The child count is checked before getChild. A missing child and a child without the wanted
    // component both give null and end in the same error.
    T* found = index < t->childCount() ? t->getChild(index)->gameObject()->getComponent<T>() : nullptr;
    if (!found)
        throw engine::NullReferenceError(
            fmt::format("The grid {} has no {} as its child {}", grid.gameObject()->name(), what, index));
    return found;
}

// References to one surface's members, so that bind can fill the floor, left and right sets with
// the same code. Init builds it by position: the three maps share a type, so swapping two of them
// would still compile and bind the wrong children.
struct Surface {
    engine::Handle<engine::Grid>& grid;
    engine::Handle<engine::Tilemap>& base;
    engine::Handle<engine::Tilemap>& tile;
    engine::Handle<engine::Tilemap>& temp;
    engine::Handle<PlaceSortingLayer>& place;
};

// Taking the Surface by value is enough, as its references still write to the component's members.
// A missing part throws at once, leaving the parts bound before it in place.
void bind(Surface s, const engine::Handle<engine::Grid>& grid, const char* what) {
    if (!grid) throw engine::NullReferenceError(fmt::format("The level room has no {} grid", what));
    s.grid = grid;
    s.place = part<PlaceSortingLayer>(*grid, 0, "marker container");
    s.base = part<engine::Tilemap>(*grid, 1, "base tile map");
    s.tile = part<engine::Tilemap>(*grid, 2, "tile map");
    s.temp = part<engine::Tilemap>(*grid, 3, "temporary tile map");
}

}  // namespace

RoomGridSystem* RoomGridSystem::instance() { return statics().instance.get(); }

std::map<Zet::TileType, engine::TilePtr>& RoomGridSystem::tileBases() { return statics().tileBases; }

void RoomGridSystem::awake() { statics().instance = this; }

void RoomGridSystem::start() {
    hub_ = EventManager::instance();
    if (hub_) {
        hub_->pickObject.add(this, &RoomGridSystem::PickObject);
        hub_->unPickObject.add(this, &RoomGridSystem::UnpickObject);
    }
    Init();
}

void RoomGridSystem::onDestroy() {
    if (!hub_) return;
    hub_->pickObject.remove(this, &RoomGridSystem::PickObject);
    hub_->unPickObject.remove(this, &RoomGridSystem::UnpickObject);
}

void RoomGridSystem::update() {
    // Repeated every frame because a dragged wall item can cross from one wall to the other.
    if (curObject) SetupGrid();
}

void RoomGridSystem::Init() {
    CleanManager* manager = CleanManager::instance();
    // A level that could not be built leaves the scene; there is nothing to bind.
    if (!manager || !manager->curLevel) return;
    LevelModule& room = *manager->curLevel;
    // The order in the list decides the side: entry 0 is the left wall and entry 1 the right.
    // Further entries are ignored.
    if (room.wallGrid.size() < 2) throw engine::NullReferenceError("The level room needs a left and a right wall grid");
    bind({floorGrid, floorBase, floorTile, floorTemp, floorPlace}, room.floorGrid, "floor");
    bind({leftGrid, leftBase, leftTile, leftTemp, leftPlace}, room.wallGrid[0], "left wall");
    bind({rightGrid, rightBase, rightTile, rightTemp, rightPlace}, room.wallGrid[1], "right wall");
}

void RoomGridSystem::SetupGrid() {
    // An object that is not a CleanerItem has no placeType to read, so the current surface is left
    // as it was.
    auto* item = curObject ? dynamic_cast<CleanerItem*>(curObject.get()) : nullptr;
    if (!item) return;
    if (item->placeType != Zet::PlaceType::Wall) {
        currentGrid = floorGrid;
        currentTile = floorTile;
        currentTemp = floorTemp;
        currentPlace = floorPlace;
    } else if (item->transform()->position().x < transform()->position().x) {
        currentGrid = leftGrid;
        currentTile = leftTile;
        currentTemp = leftTemp;
        currentPlace = leftPlace;
        item->RotateLeft();
    } else {
        currentGrid = rightGrid;
        currentTile = rightTile;
        currentTemp = rightTemp;
        currentPlace = rightPlace;
        item->RotateRight();
    }
    // The item is told its grid on each pass, so it follows the surface chosen above.
    item->grid = currentGrid;
}

void RoomGridSystem::PickObject(DraggableObject* object) {
    curObject = object;
    if (!object) return;
    // The bounds before the drag are kept so that Place can put the object back or release the
    // cells it held.
    object->prevBound = object->boundsInt;
    SetupGrid();
    // Gathered after SetupGrid, which chooses the currentTemp that is scanned here. With no
    // surface the list is emptied, so cells of an earlier pick do not linger.
    tilePos = currentTemp ? FindTilePositions(*currentTemp) : std::vector<Vec3Int>{};
}

void RoomGridSystem::UnpickObject() {
    curObject = nullptr;
    currentTile = nullptr;
    currentTemp = nullptr;
    currentPlace = nullptr;
}

std::vector<Vec3Int> RoomGridSystem::FindTilePositions(const engine::Tilemap& tilemap) {
    const engine::BoundsInt bounds = tilemap.cellBounds();
    const Vec3Int lo = bounds.min();
    const Vec3Int hi = bounds.max();
    std::vector<Vec3Int> cells;
    // The upper bound is exclusive: from (0,0,0) to (2,1,1) only the cells (0,0,0) and (1,0,0) are
    // tested.
    for (int x = lo.x; x < hi.x; ++x)
        for (int y = lo.y; y < hi.y; ++y)
            for (int z = lo.z; z < hi.z; ++z)
                if (tilemap.hasTile({x, y, z})) cells.push_back({x, y, z});
    return cells;
}

std::vector<Vec3Int> RoomGridSystem::GetAllPositionsInBounds(engine::BoundsInt box) {
    return DraggableObject::GetAllPositionsInBounds(box);
}

void RoomGridSystem::Place() {
    if (!curObject) return;
    DraggableObject& object = *curObject;
    const auto before = GetAllPositionsInBounds(object.prevBound);
    // A refused object returns to its start position and earlier bounds. objectBound is not
    // touched, so the cells it held remain taken.
    if (!object.canPlace) {
        engine::Log::info("can not place");
        object.transform()->setPosition(object.startPos);
        object.boundsInt = object.prevBound;
        return;
    }
    if (currentGrid) object.transform()->setPosition(currentGrid->getCellCenterWorld(object.boundsInt.position));
    // The old cells go before the new ones are added. For a move from cells 1 and 2 to cells 2 and
    // 3, the opposite order would also erase the newly added 2.
    std::erase_if(objectBound, [&](Vec3Int c) { return DraggableObject::ArrayContainsVector3Int(before, c); });
    for (Vec3Int c : GetAllPositionsInBounds(object.boundsInt)) objectBound.push_back(c);
}

bool RoomGridSystem::CheckSize(engine::BoundsInt box) const {
    for (Vec3Int c : GetAllPositionsInBounds(box))
        if (DraggableObject::ArrayContainsVector3Int(tilePos, c) && !DraggableObject::ArrayContainsVector3Int(objectBound, c))
            return true;
    return false;
}

void RoomGridSystem::SetTileColor(int index) {
    // The index is checked first, so a bad one throws even when no surface is current.
    if (index < 0 || index >= static_cast<int>(tiles.size()))
        throw std::out_of_range(fmt::format("The grid system has no tile {}", index));
    if (!currentTemp) return;
    for (Vec3Int c : tilePos) currentTemp->setTile(c, tiles[static_cast<std::size_t>(index)]);
}

std::vector<engine::TilePtr> RoomGridSystem::GetTilesBlock(engine::BoundsInt box, const engine::Tilemap& tilemap) {
    return tilemap.getTilesBlock(box);
}

void RoomGridSystem::FillTiles(std::vector<engine::TilePtr>& list, Zet::TileType type) {
    const auto it = tileBases().find(type);
    // A type without an entry gives a null tile, and the whole list is then filled with null.
    const engine::TilePtr tile = it == tileBases().end() ? nullptr : it->second;
    std::fill(list.begin(), list.end(), tile);
}

void RoomGridSystem::SetTilesBlock(engine::BoundsInt box, Zet::TileType type, engine::Tilemap& tilemap) {
    const engine::Vec3Int size = box.size;
    // Negative sizes count as 0, as they would otherwise turn into huge unsigned numbers. A 3 x 2
    // x 1 box needs 6 entries, while 2 x -1 x 1 gives an empty block.
    std::vector<engine::TilePtr> block(static_cast<std::size_t>(std::max(0, size.x)) * std::max(0, size.y) *
                                       std::max(0, size.z));
    FillTiles(block, type);
    tilemap.setTilesBlock(box, block);
}
