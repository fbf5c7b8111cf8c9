#pragma once
// The cleaning scene's live placement grid: binds the level room's floor grid and its left and
// right wall grids, follows the picked object and chooses each frame which surface it is on.

#include <map>
#include <vector>

#include "_Scripts/Data/Enums.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tilemap/tile.h"

namespace engine {
class Grid;
class Tilemap;
}  // namespace engine
class DraggableObject;
class EventManager;
class PlaceSortingLayer;

class RoomGridSystem : public engine::Component {
public:
    // The scene's grid system: the last one created, null once it is gone.
    static RoomGridSystem* instance();

    engine::Handle<engine::Grid> floorGrid;
    engine::Handle<engine::Tilemap> floorBase;
    engine::Handle<engine::Tilemap> floorTile;
    engine::Handle<engine::Tilemap> floorTemp;
    engine::Handle<PlaceSortingLayer> floorPlace;
    engine::Handle<engine::Grid> leftGrid;
    engine::Handle<engine::Tilemap> leftBase;
    engine::Handle<engine::Tilemap> leftTile;
    engine::Handle<engine::Tilemap> leftTemp;
    engine::Handle<PlaceSortingLayer> leftPlace;
    engine::Handle<engine::Grid> rightGrid;
    engine::Handle<engine::Tilemap> rightBase;
    engine::Handle<engine::Tilemap> rightTile;
    engine::Handle<engine::Tilemap> rightTemp;
    engine::Handle<PlaceSortingLayer> rightPlace;
    // The surface of the picked object.
    engine::Handle<engine::Grid> currentGrid;
    engine::Handle<engine::Tilemap> currentTile;
    engine::Handle<engine::Tilemap> currentTemp;
    engine::Handle<PlaceSortingLayer> currentPlace;
    engine::Handle<DraggableObject> curObject;
    // Cells of currentTemp holding a tile.
    std::vector<engine::Vec3Int> tilePos;
    // Cells taken by placed objects; only Place writes it.
    std::vector<engine::Vec3Int> objectBound;
    // Designer list read by SetTileColor.
    std::vector<engine::TilePtr> tiles;

    // Tiles by colour for SetTilesBlock; nothing fills it.
    static std::map<Zet::TileType, engine::TilePtr>& tileBases();

    // Binds the three surfaces of the level room.
    void Init();
    // Chooses the picked cleaning item's surface: floor for floor and table items, the left or
    // right wall by which side of this component's x the item is.
    void SetupGrid();
    // Hub "pickObject".
    void PickObject(DraggableObject* object);
    // Hub "unPickObject".
    void UnpickObject();
    // Every cell of the map's cell bounds that holds a tile, x outermost, then y, then z.
    static std::vector<engine::Vec3Int> FindTilePositions(const engine::Tilemap& tilemap);
    static std::vector<engine::Vec3Int> GetAllPositionsInBounds(engine::BoundsInt box);

    // The tile-map placement the level does not use.
    void Place();
    bool CheckSize(engine::BoundsInt box) const;
    void SetTileColor(int index);
    static std::vector<engine::TilePtr> GetTilesBlock(engine::BoundsInt box, const engine::Tilemap& tilemap);
    static void FillTiles(std::vector<engine::TilePtr>& tiles, Zet::TileType type);
    static void SetTilesBlock(engine::BoundsInt box, Zet::TileType type, engine::Tilemap& tilemap);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    engine::Handle<EventManager> hub_;
};
